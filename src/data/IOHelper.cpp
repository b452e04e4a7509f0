/*
 * Reads, writes and enciphers the game's text data. Table and save functions choose a key and pass
 * through RijndaelEncrypt or RijndaelDecrypt, which check its length, convert to or from Base64
 * and share RunCipher for the AES work. Key overrides live in function-local statics: an empty one
 * means the configured key applies, and ResetStatics empties both. Failures travel to the caller
 * as exceptions.
 */
#include "data/IOHelper.h"

#include <openssl/evp.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "IOHelperKeys.h"
#include "data/Base64.h"
#include "data/Utf8.h"
#include "engine/resource/Files.h"
#include "engine/resource/Resources.h"

namespace {

constexpr size_t KeyLength = 32;
constexpr size_t BlockLength = 16;
const std::string ByteOrderMark = "\xEF\xBB\xBF";

// The explicit length matters: key bytes are binary, and a zero byte would otherwise end the
// string early.
std::string KeyString(const unsigned char (&bytes)[KeyLength]) {
    return std::string(reinterpret_cast<const char*>(bytes), KeyLength);
}

std::string& tableKeyOverride() {
    static std::string key;
    return key;
}

std::string TableKey() {
    return tableKeyOverride().empty() ? KeyString(iohelper_keys::TableKey) : tableKeyOverride();
}

std::string& legacySaveKeyOverride() {
    static std::string key;
    return key;
}

// The override is consulted for the old key only; the new save key comes straight from the
// configuration. With neither an override nor a configured old key this throws, so a caller must
// be ready for that when isNew is false.
std::string SaveKey(bool isNew) {
    if (isNew) return KeyString(iohelper_keys::SaveKey);
    if (!legacySaveKeyOverride().empty()) return legacySaveKeyOverride();
    if (!iohelper_keys::HasLegacySaveKey)
        throw std::runtime_error("no legacy save key is configured (LD_LEGACY_SAVE_KEY)");
    return KeyString(iohelper_keys::LegacySaveKey);
}

void CheckKey(const std::string& key) {
    if (key.size() != KeyLength)
        throw std::invalid_argument("the cipher key must be 32 bytes, not " + std::to_string(key.size()));
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Fetched once: looking the cipher up by name on every call costs more than a small table.
const EVP_CIPHER* Aes256Ecb() {
    // Initialised on the first call and kept for the life of the process, so the fetched cipher is
    // not freed. If the fetch fails, the built-in cipher object is used instead.
    static const EVP_CIPHER* cipher = [] {
        const EVP_CIPHER* fetched = EVP_CIPHER_fetch(nullptr, "AES-256-ECB", nullptr);
        return fetched ? fetched : EVP_aes_256_ecb();
    }();
    return cipher;
}

// One AES-256-ECB pass with PKCS #7 padding over `data`, in place; the buffer must have room for
// one block more than `length`. Returns the output length; a bad padding fails the final step.
size_t RunCipher(unsigned char* data, size_t length, const std::string& key, bool encrypt) {
    // The unique_ptr frees the context on the throwing paths too.
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) throw std::runtime_error("cannot create a cipher context");
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_CipherInit_ex(ctx.get(), Aes256Ecb(), nullptr, keyBytes, nullptr, encrypt ? 1 : 0) != 1)
        throw std::runtime_error("cannot start the cipher");
    int written = 0;
    // OpenSSL takes lengths as int. Leaving one block below the int maximum keeps the padded
    // output length within range as well.
    if (length > size_t(std::numeric_limits<int>::max() - int(BlockLength)))
        throw std::runtime_error("the text is too long for the cipher");
    if (EVP_CipherUpdate(ctx.get(), data, &written, data, int(length)) != 1)
        throw std::runtime_error("the cipher failed");
    int last = 0;
    // The final step writes behind what the update produced. Enciphering 20 bytes gives 16 from
    // the update and 16 here, 32 in all; deciphering those 32 gives 16, then 4, because the last
    // block is held back until its padding is checked.
    if (EVP_CipherFinal_ex(ctx.get(), data + written, &last) != 1)
        throw std::runtime_error(encrypt ? "the cipher failed" : "padding is invalid and cannot be removed");
    return size_t(written) + size_t(last);
}

std::string ReadWholeFile(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + fileName);
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) throw std::runtime_error("cannot read " + fileName);
    return s.str();
}

// A text shorter than the mark, even an empty one, compares unequal and comes back unchanged.
std::string WithoutByteOrderMark(std::string text) {
    if (text.compare(0, ByteOrderMark.size(), ByteOrderMark) == 0) text.erase(0, ByteOrderMark.size());
    return text;
}

}  // namespace

// The error_code overload keeps a failed lookup from throwing; it yields false, as does a
// directory.
bool IOHelper::IsFileExists(const std::string& fileName) {
    if (fileName.empty()) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(fileName, ec);
}

void IOHelper::DleteFile(const std::string& fileName) {
    std::filesystem::remove(fileName);
}

void IOHelper::CreateDirectory(const std::string& fileName) {
    std::filesystem::create_directories(fileName);
}

std::string IOHelper::GetTableData(const std::string& fileName) {
    std::optional<std::string> text = engine::Resources::LoadText(fileName);
    if (!text) throw std::runtime_error("no built-in text resource at " + fileName);
    // The mark has to go first, since its bytes are not Base64 characters.
    return DecryptTableText(WithoutByteOrderMark(std::move(*text)));
}

void IOHelper::PrepareCipher() {
    // The key is a throwaway of the right length and the result is dropped. An empty text still
    // enciphers to one full padding block, so both directions really run.
    const std::string key(KeyLength, 'k');
    RijndaelDecrypt(RijndaelEncrypt("", key), key);
}

std::string IOHelper::RijndaelEncrypt(const std::string& pString, const std::string& pKey) {
    CheckKey(pKey);
    // Padding adds 1 to 16 bytes, and a text that already fills its blocks gains a whole one: 32
    // bytes become 48. The extra block gives RunCipher room to work in place.
    std::string bytes(pString.size() + BlockLength, '\0');
    std::memcpy(bytes.data(), pString.data(), pString.size());
    auto* data = reinterpret_cast<unsigned char*>(bytes.data());
    return Base64::Encode(data, RunCipher(data, pString.size(), pKey, true));
}

std::string IOHelper::RijndaelDecrypt(const std::string& pString, const std::string& pKey) {
    CheckKey(pKey);
    size_t length = 0;
    std::string bytes = Base64::Decode(pString, BlockLength, length);
    // The plain text is shorter than the buffer, so its length is passed on separately to the
    // UTF-8 step.
    const size_t plain = RunCipher(reinterpret_cast<unsigned char*>(bytes.data()), length, pKey, false);
    return Utf8::ToValid(std::move(bytes), plain);
}

std::string IOHelper::EncryptTableText(const std::string& plain) {
    return RijndaelEncrypt(plain, TableKey());
}

std::string IOHelper::DecryptTableText(const std::string& cipher) {
    return RijndaelDecrypt(cipher, TableKey());
}

std::string IOHelper::EncryptSaveText(const std::string& plain, bool isNew) {
    return RijndaelEncrypt(plain, SaveKey(isNew));
}

std::string IOHelper::DecryptSaveText(const std::string& cipher, bool isNew) {
    return RijndaelDecrypt(cipher, SaveKey(isNew));
}

// The text is enciphered before AtomicWrite is entered, so a missing key throws while the existing
// file is still untouched.
void IOHelper::WriteCipherText(const std::string& fileName, const std::string& plain, bool isNew) {
    // Atomic, so a crash mid-write never leaves a torn save behind.
    if (!engine::Files::AtomicWrite(std::filesystem::absolute(fileName), EncryptSaveText(plain, isNew)))
        throw std::runtime_error("cannot write " + fileName + ": " +
                                 std::error_code(errno, std::generic_category()).message());
}

std::string IOHelper::ReadCipherText(const std::string& fileName, bool isNew) {
    return DecryptSaveText(WithoutByteOrderMark(ReadWholeFile(fileName)), isNew);
}

void IOHelper::SetTableKey(const std::string& key) {
    // Checked before the assignment, so a key of the wrong length throws and leaves the previous
    // override in force.
    if (!key.empty()) CheckKey(key);
    tableKeyOverride() = key;
}

void IOHelper::ResetStatics() {
    tableKeyOverride().clear();
    legacySaveKeyOverride().clear();
}

void IOHelper::SetLegacySaveKey(const std::string& key) {
    if (!key.empty()) CheckKey(key);
    legacySaveKeyOverride() = key;
}
