#include "data/IOHelper.h"

#include <openssl/evp.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "IOHelperKeys.h"
#include "engine/resource/Files.h"
#include "engine/resource/Resources.h"

namespace {

constexpr size_t KeyLength = 32;
constexpr size_t BlockLength = 16;
const std::string ByteOrderMark = "\xEF\xBB\xBF";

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

// One AES-256-ECB pass with PKCS #7 padding; a bad padding fails the final step.
std::string RunCipher(const std::string& input, const std::string& key, bool encrypt) {
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) throw std::runtime_error("cannot create a cipher context");
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, keyBytes, nullptr, encrypt ? 1 : 0) != 1)
        throw std::runtime_error("cannot start the cipher");
    std::string output(input.size() + BlockLength, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), out, &written, reinterpret_cast<const unsigned char*>(input.data()),
                         int(input.size())) != 1)
        throw std::runtime_error("the cipher failed");
    int last = 0;
    if (EVP_CipherFinal_ex(ctx.get(), out + written, &last) != 1)
        throw std::runtime_error(encrypt ? "the cipher failed" : "padding is invalid and cannot be removed");
    output.resize(size_t(written) + size_t(last));
    return output;
}

std::string EncodeBase64(const std::string& bytes) {
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                            reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
    text.resize(size_t(n));
    return text;
}

// Blanks, tabs and line breaks are skipped; anything else outside the alphabet, or "=" anywhere but
// the last one or two places, is refused (OpenSSL's block decoder alone would let it through).
std::string DecodeBase64(const std::string& text) {
    static const std::array<bool, 256> alphabet = [] {
        std::array<bool, 256> a{};
        for (unsigned char c :
             std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"))
            a[c] = true;
        return a;
    }();
    // Raw pointers: this runs over every byte of every table at start-up.
    std::string digits(text.size(), '\0');
    char* out = digits.data();
    for (const char *p = text.data(), *end = p + text.size(); p != end; ++p)
        if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') *out++ = *p;
    const size_t length = size_t(out - digits.data());
    digits.resize(length);
    if (length % 4 != 0) throw std::runtime_error("the text is not valid Base64 (length)");
    size_t padding = 0;
    while (padding < 2 && padding < length && digits[length - 1 - padding] == '=') ++padding;
    for (const char *p = digits.data(), *end = p + length - padding; p != end; ++p)
        if (!alphabet[static_cast<unsigned char>(*p)])
            throw std::runtime_error("the text is not valid Base64");
    std::string bytes(digits.size() / 4 * 3, '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                            reinterpret_cast<const unsigned char*>(digits.data()), int(digits.size()));
    if (n < 0) throw std::runtime_error("the text is not valid Base64");
    bytes.resize(size_t(n) - padding);
    return bytes;
}

// How far bytes[i..] follows one well-formed UTF-8 sequence, and how long that sequence must be.
struct Utf8Match {
    size_t matched;
    size_t needed;  // 0: not a lead byte
};

Utf8Match MatchUtf8(const std::string& bytes, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
    unsigned lead = byte(i);
    if (lead < 0x80) return {1, 1};
    size_t needed = 0;
    unsigned lo = 0x80, hi = 0xBF;  // range of the first trail byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        needed = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        needed = 3;
        if (lead == 0xE0) lo = 0xA0;  // no overlong forms
        if (lead == 0xED) hi = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        needed = 4;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    } else {
        return {1, 0};
    }
    size_t matched = 1;
    while (matched < needed && i + matched < bytes.size()) {
        unsigned trail = byte(i + matched);
        if (trail < lo || trail > hi) break;
        lo = 0x80;
        hi = 0xBF;
        ++matched;
    }
    return {matched, needed};
}

// Bytes that are not UTF-8 become U+FFFD, one per maximal ill-formed part, without error.
std::string ToValidUtf8(const std::string& bytes) {
    std::string text;
    text.reserve(bytes.size());
    const char* data = bytes.data();
    const size_t size = bytes.size();
    for (size_t i = 0; i < size;) {
        size_t ascii = i;  // plain ASCII runs go across whole
        while (ascii < size && static_cast<unsigned char>(data[ascii]) < 0x80) ++ascii;
        if (ascii > i) {
            text.append(bytes, i, ascii - i);
            i = ascii;
            continue;
        }
        Utf8Match m = MatchUtf8(bytes, i);
        if (m.matched == m.needed)
            text.append(bytes, i, m.matched);
        else
            text += "\xEF\xBF\xBD";
        i += m.matched;
    }
    return text;
}

std::string ReadWholeFile(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + fileName);
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) throw std::runtime_error("cannot read " + fileName);
    return s.str();
}

std::string WithoutByteOrderMark(std::string text) {
    if (text.compare(0, ByteOrderMark.size(), ByteOrderMark) == 0) text.erase(0, ByteOrderMark.size());
    return text;
}

}  // namespace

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
    return DecryptTableText(WithoutByteOrderMark(std::move(*text)));
}

std::string IOHelper::RijndaelEncrypt(const std::string& pString, const std::string& pKey) {
    CheckKey(pKey);
    return EncodeBase64(RunCipher(pString, pKey, true));
}

std::string IOHelper::RijndaelDecrypt(const std::string& pString, const std::string& pKey) {
    CheckKey(pKey);
    return ToValidUtf8(RunCipher(DecodeBase64(pString), pKey, false));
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

void IOHelper::WriteCipherText(const std::string& fileName, const std::string& plain, bool isNew) {
    // Atomic, so a crash mid-write never leaves a torn save behind.
    if (!engine::Files::AtomicWrite(std::filesystem::absolute(fileName), EncryptSaveText(plain, isNew)))
        throw std::runtime_error("cannot write " + fileName);
}

std::string IOHelper::ReadCipherText(const std::string& fileName, bool isNew) {
    return DecryptSaveText(WithoutByteOrderMark(ReadWholeFile(fileName)), isNew);
}

void IOHelper::SetTableKeyForTests(const std::string& key) {
    if (!key.empty()) CheckKey(key);
    tableKeyOverride() = key;
}

void IOHelper::SetLegacySaveKeyForTests(const std::string& key) {
    if (!key.empty()) CheckKey(key);
    legacySaveKeyOverride() = key;
}
