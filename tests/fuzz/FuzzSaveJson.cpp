// The save JSON reader and the conversions of an older profile: whatever is read, converted and
// written reads back the same.
#include <cstdlib>
#include <exception>
#include <memory>

#include "FuzzSupport.h"
#include "data/IOHelper.h"
#include "profile/PlayerDataSave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (fuzz::Quiet(), true);
    (void)quiet;
    using Save = PlayerDataSave::SaveData;
    std::unique_ptr<Save> read;
    try {
        read =
            std::make_unique<Save>(IOHelper::DeserializeObject<Save>(std::string(fuzz::Bytes(data, size))));
    } catch (const std::exception&) {
        return 0;
    }
    PlayerDataSave::ResetStatics();
    PlayerDataSave::Save = std::move(read);
    {
        PlayerDataSave store;
        store.UpdateData();
        PlayerDataSave::Save->Normalise();
    }
    const Save& converted = *PlayerDataSave::Save;
    if (IOHelper::DeserializeObject<Save>(IOHelper::SerializeObject(converted)) != converted) std::abort();
    PlayerDataSave::ResetStatics();
    return 0;
}
