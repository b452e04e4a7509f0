// The deciphering chain on any text, and enciphering any text back to itself.
#include <cstdlib>
#include <exception>

#include "FuzzSupport.h"
#include "data/IOHelper.h"

namespace {
const std::string Key = "fuzz-key-0123456789abcdefghijklm";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(fuzz::Bytes(data, size));
    try {
        (void)IOHelper::RijndaelDecrypt(text, Key);
    } catch (const std::exception&) {
    }
    // Whatever goes in comes back, as valid UTF-8: deciphering repairs, never fails, a text it made.
    const std::string back = IOHelper::RijndaelDecrypt(IOHelper::RijndaelEncrypt(text, Key), Key);
    const std::string repaired = IOHelper::RijndaelDecrypt(IOHelper::RijndaelEncrypt(back, Key), Key);
    if (repaired != back) std::abort();
    return 0;
}
