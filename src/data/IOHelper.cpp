#include "data/IOHelper.h"

#include <openssl/evp.h>

#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <system_error>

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

// Fetched once: looking the cipher up by name on every call costs more than a small table.
const EVP_CIPHER* Aes256Ecb() {
    static const EVP_CIPHER* cipher = [] {
        const EVP_CIPHER* fetched = EVP_CIPHER_fetch(nullptr, "AES-256-ECB", nullptr);
        return fetched ? fetched : EVP_aes_256_ecb();
    }();
    return cipher;
}

// One AES-256-ECB pass with PKCS #7 padding over `data`, in place; the buffer must have room for
// one block more than `length`. Returns the output length; a bad padding fails the final step.
size_t RunCipher(unsigned char* data, size_t length, const std::string& key, bool encrypt) {
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) throw std::runtime_error("cannot create a cipher context");
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_CipherInit_ex(ctx.get(), Aes256Ecb(), nullptr, keyBytes, nullptr, encrypt ? 1 : 0) != 1)
        throw std::runtime_error("cannot start the cipher");
    int written = 0;
    if (length > size_t(std::numeric_limits<int>::max() - int(BlockLength)))
        throw std::runtime_error("the text is too long for the cipher");
    if (EVP_CipherUpdate(ctx.get(), data, &written, data, int(length)) != 1)
        throw std::runtime_error("the cipher failed");
    int last = 0;
    if (EVP_CipherFinal_ex(ctx.get(), data + written, &last) != 1)
        throw std::runtime_error(encrypt ? "the cipher failed" : "padding is invalid and cannot be removed");
    return size_t(written) + size_t(last);
}

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Two Base64 characters for every 12 bits, so the coder looks up half as often.
const std::array<uint16_t, 4096>& DigitPairs() {
    static const std::array<uint16_t, 4096> pairs = [] {
        std::array<uint16_t, 4096> t{};
        for (unsigned v = 0; v < 4096; ++v) {
            const char two[2] = {Alphabet[v >> 6], Alphabet[v & 63]};
            std::memcpy(&t[v], two, 2);
        }
        return t;
    }();
    return pairs;
}

// The Base64 text of bytes, "=" padded, no line breaks.
std::string EncodeBase64(const unsigned char* bytes, size_t length) {
    const auto& pairs = DigitPairs();
    std::string text(4 * ((length + 2) / 3), '\0');
    char* out = text.data();
    size_t i = 0;
    for (; i + 3 <= length; i += 3, out += 4) {
        const unsigned v = unsigned(bytes[i]) << 16 | unsigned(bytes[i + 1]) << 8 | bytes[i + 2];
        std::memcpy(out, &pairs[v >> 12], 2);
        std::memcpy(out + 2, &pairs[v & 0xFFF], 2);
    }
    if (const size_t rest = length - i) {
        const unsigned v = unsigned(bytes[i]) << 16 | (rest == 2 ? unsigned(bytes[i + 1]) << 8 : 0u);
        out[0] = Alphabet[v >> 18];
        out[1] = Alphabet[(v >> 12) & 63];
        out[2] = rest == 2 ? Alphabet[(v >> 6) & 63] : '=';
        out[3] = '=';
    }
    return text;
}

// Each character's Base64 value, or one of the marks above 63.
constexpr uint8_t Blank = 64;  // blank, tab, line break: skipped
constexpr uint8_t Equals = 65;
constexpr uint8_t Foreign = 66;

constexpr std::array<uint8_t, 256> DigitValues = [] {
    std::array<uint8_t, 256> t{};
    t.fill(Foreign);
    for (uint8_t v = 0; v < 64; ++v) t[static_cast<unsigned char>(Alphabet[v])] = v;
    for (unsigned char c : {' ', '\t', '\r', '\n'}) t[c] = Blank;
    t['='] = Equals;
    return t;
}();

// The same values placed where each of a group's four characters goes in its 24 bits, with a bit
// above them set for any mark: a whole group is one OR of four lookups and one test.
constexpr uint32_t MarkBit = 1u << 31;
using ShiftedTable = std::array<uint32_t, 256>;
constexpr ShiftedTable Shifted(int shift) {
    ShiftedTable t{};
    for (size_t c = 0; c < 256; ++c) t[c] = DigitValues[c] < 64 ? uint32_t(DigitValues[c]) << shift : MarkBit;
    return t;
}
constexpr ShiftedTable Shift18 = Shifted(18), Shift12 = Shifted(12), Shift6 = Shifted(6), Shift0 = Shifted(0);

[[noreturn]] void NotBase64(const char* why) {
    throw std::runtime_error(std::string("the text is not valid Base64 (") + why + ")");
}

// One pass over the text: blanks, tabs and line breaks are skipped; anything else outside the
// alphabet, "=" anywhere but the last one or two places, or a length that is not a multiple of
// four is refused. Leaves one block of room behind the bytes for the cipher.
std::string DecodeBase64(std::string_view text, size_t& length) {
    std::string bytes(text.size() / 4 * 3 + BlockLength + 3, '\0');
    auto* out = reinterpret_cast<unsigned char*>(bytes.data());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();
    uint32_t group = 0;
    int digits = 0;  // of the group being read
    int equals = 0;
    while (p != end) {
        // Whole groups of four digits, the common case, go in one step.
        if (digits == 0 && equals == 0) {
            // The buffer has room past the end, so each group stores four bytes and keeps three.
            while (end - p >= 4) {
                const uint32_t v = Shift18[p[0]] | Shift12[p[1]] | Shift6[p[2]] | Shift0[p[3]];
                if (v & MarkBit) break;
                uint32_t packed = v << 8;  // the three bytes first in memory order
                if constexpr (std::endian::native == std::endian::little) packed = __builtin_bswap32(packed);
                std::memcpy(out, &packed, 4);
                out += 3;
                p += 4;
            }
            if (p == end) break;
        }
        const uint8_t value = DigitValues[*p++];
        if (value < 64) {
            if (equals) NotBase64("a digit after \"=\"");
            group = group << 6 | value;
            if (++digits == 4) {
                out[0] = uint8_t(group >> 16);
                out[1] = uint8_t(group >> 8);
                out[2] = uint8_t(group);
                out += 3;
                digits = 0;
                group = 0;
            }
        } else if (value == Equals) {
            if (++equals > 2 || digits < 2 || digits + equals > 4) NotBase64("misplaced \"=\"");
        } else if (value == Foreign) {
            NotBase64("a character outside the alphabet");
        }
    }
    if (equals) {
        if (digits + equals != 4) NotBase64("length");
        group <<= 6 * equals;
        *out++ = uint8_t(group >> 16);
        if (equals == 1) *out++ = uint8_t(group >> 8);
    } else if (digits != 0) {
        NotBase64("length");
    }
    length = size_t(out - reinterpret_cast<unsigned char*>(bytes.data()));
    return bytes;
}

// How far bytes[i..] follows one well-formed UTF-8 sequence, and how long that sequence must be.
struct Utf8Match {
    size_t matched;
    size_t needed;  // 0: not a lead byte
};

Utf8Match MatchUtf8(const unsigned char* bytes, size_t size, size_t i) {
    unsigned lead = bytes[i];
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
    while (matched < needed && i + matched < size) {
        unsigned trail = bytes[i + matched];
        if (trail < lo || trail > hi) break;
        lo = 0x80;
        hi = 0xBF;
        ++matched;
    }
    return {matched, needed};
}

// Where the first ill-formed UTF-8 part starts, or size; ASCII goes eight bytes at a time.
size_t FirstIllFormed(const unsigned char* bytes, size_t size) {
    size_t i = 0;
    while (i < size) {
        uint64_t word = 0;
        if (size - i >= 8 && (std::memcpy(&word, bytes + i, 8), (word & 0x8080808080808080ull) == 0)) {
            i += 8;
            continue;
        }
        const Utf8Match m = MatchUtf8(bytes, size, i);
        if (m.matched != m.needed) return i;
        i += m.matched;
    }
    return size;
}

// Bytes that are not UTF-8 become U+FFFD, one per maximal ill-formed part, without error. Text
// that is valid already (the usual case) is kept as it is.
std::string ToValidUtf8(std::string bytes, size_t size) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t i = FirstIllFormed(data, size);
    if (i == size) {
        bytes.resize(size);
        return bytes;
    }
    std::string text(bytes, 0, i);
    text.reserve(size + 8);
    while (i < size) {
        const Utf8Match m = MatchUtf8(data, size, i);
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

void IOHelper::PrepareCipher() {
    const std::string key(KeyLength, 'k');
    RijndaelDecrypt(RijndaelEncrypt("", key), key);
}

std::string IOHelper::RijndaelEncrypt(const std::string& pString, const std::string& pKey) {
    CheckKey(pKey);
    std::string bytes(pString.size() + BlockLength, '\0');
    std::memcpy(bytes.data(), pString.data(), pString.size());
    auto* data = reinterpret_cast<unsigned char*>(bytes.data());
    return EncodeBase64(data, RunCipher(data, pString.size(), pKey, true));
}

std::string IOHelper::RijndaelDecrypt(const std::string& pString, const std::string& pKey) {
    CheckKey(pKey);
    size_t length = 0;
    std::string bytes = DecodeBase64(pString, length);
    const size_t plain = RunCipher(reinterpret_cast<unsigned char*>(bytes.data()), length, pKey, false);
    return ToValidUtf8(std::move(bytes), plain);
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
        throw std::runtime_error("cannot write " + fileName + ": " +
                                 std::error_code(errno, std::generic_category()).message());
}

std::string IOHelper::ReadCipherText(const std::string& fileName, bool isNew) {
    return DecryptSaveText(WithoutByteOrderMark(ReadWholeFile(fileName)), isNew);
}

void IOHelper::SetTableKey(const std::string& key) {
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
