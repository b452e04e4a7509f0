#include "data/Base64.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#if defined(__x86_64__) || defined(__i386__)
#define LD_BASE64_X86 1
#include <immintrin.h>
#endif

namespace {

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

// A vector coder takes whole blocks from the front and answers how many input bytes it took (a
// multiple of 3 when encoding, of 4 when decoding); it stops before a block it cannot take.
using BlockEncoder = size_t (*)(const unsigned char* bytes, size_t length, char* out);
using BlockDecoder = size_t (*)(const unsigned char* text, size_t length, unsigned char* out);

#ifdef LD_BASE64_X86

// The same 16 bytes in both halves of a 256-bit vector (byte shuffles work within each half).
#define LD_BOTH_LANES_SET(...) _mm256_broadcastsi128_si256(_mm_set_epi8(__VA_ARGS__))
#define LD_BOTH_LANES_SETR(...) _mm256_broadcastsi128_si256(_mm_setr_epi8(__VA_ARGS__))

// 12 bytes in the low three quarters of each 16 become their 16 digit values (0..63) in place.
#define LD_SPLIT_SIXES(V, SHUFFLE, AND, MULHI, MULLO, OR, SET1, in)                             \
    do {                                                                                        \
        const auto grouped = SHUFFLE(in, V(10, 11, 9, 10, 7, 8, 6, 7, 4, 5, 3, 4, 1, 2, 0, 1)); \
        const auto hi = MULHI(AND(grouped, SET1(0x0FC0FC00)), SET1(0x04000040));                \
        const auto lo = MULLO(AND(grouped, SET1(0x003F03F0)), SET1(0x01000010));                \
        in = OR(hi, lo);                                                                        \
    } while (0)

__attribute__((target("ssse3"))) __m128i DigitsToText128(__m128i v) {
    // 0..25 -> 'A', 26..51 -> 'a' - 26, 52..61 -> '0' - 52, 62 -> '+' - 62, 63 -> '/' - 63.
    __m128i index = _mm_subs_epu8(v, _mm_set1_epi8(51));
    const __m128i below26 = _mm_cmpgt_epi8(_mm_set1_epi8(26), v);
    index = _mm_or_si128(index, _mm_and_si128(below26, _mm_set1_epi8(13)));
    const __m128i shift =
        _mm_setr_epi8('a' - 26, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52,
                      '0' - 52, '0' - 52, '0' - 52, '+' - 62, '/' - 63, 'A', 0, 0);
    return _mm_add_epi8(v, _mm_shuffle_epi8(shift, index));
}

__attribute__((target("ssse3"))) size_t EncodeSsse3(const unsigned char* bytes, size_t length, char* out) {
    size_t i = 0;
    // Each load reads 16 bytes and uses 12.
    for (; i + 16 <= length; i += 12, out += 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        LD_SPLIT_SIXES(_mm_set_epi8, _mm_shuffle_epi8, _mm_and_si128, _mm_mulhi_epu16, _mm_mullo_epi16,
                       _mm_or_si128, _mm_set1_epi32, v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), DigitsToText128(v));
    }
    return i;
}

__attribute__((target("avx2"))) size_t EncodeAvx2(const unsigned char* bytes, size_t length, char* out) {
    size_t i = 0;
    for (; i + 28 <= length; i += 24, out += 32) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i + 12));
        __m256i v = _mm256_inserti128_si256(_mm256_castsi128_si256(a), b, 1);
        LD_SPLIT_SIXES(LD_BOTH_LANES_SET, _mm256_shuffle_epi8, _mm256_and_si256, _mm256_mulhi_epu16,
                       _mm256_mullo_epi16, _mm256_or_si256, _mm256_set1_epi32, v);
        __m256i index = _mm256_subs_epu8(v, _mm256_set1_epi8(51));
        const __m256i below26 = _mm256_cmpgt_epi8(_mm256_set1_epi8(26), v);
        index = _mm256_or_si256(index, _mm256_and_si256(below26, _mm256_set1_epi8(13)));
        const __m256i shift =
            _mm256_setr_epi8('a' - 26, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52,
                             '0' - 52, '0' - 52, '0' - 52, '+' - 62, '/' - 63, 'A', 0, 0, 'a' - 26, '0' - 52,
                             '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52,
                             '0' - 52, '+' - 62, '/' - 63, 'A', 0, 0);
        v = _mm256_add_epi8(v, _mm256_shuffle_epi8(shift, index));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), v);
    }
    return i;
}

// Per character: a bit of the low-nibble table meets a bit of the high-nibble table exactly when
// the character is not a digit (blanks, "=" and bytes above 127 included).
#define LD_DIGIT_TABLES(SETR)                                                                                \
    const auto lowTable = SETR(0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x13, 0x1A, 0x1B, \
                               0x1B, 0x1B, 0x1A);                                                            \
    const auto highTable = SETR(0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10, 0x10, 0x10,      \
                                0x10, 0x10, 0x10, 0x10);                                                     \
    const auto rollTable = SETR(0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0)

__attribute__((target("ssse3"))) size_t DecodeSsse3(const unsigned char* text, size_t length,
                                                    unsigned char* out) {
    LD_DIGIT_TABLES(_mm_setr_epi8);
    const __m128i nibble = _mm_set1_epi8(0x0F);
    size_t i = 0;
    for (; i + 16 <= length; i += 16, out += 12) {
        const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        const __m128i high = _mm_and_si128(_mm_srli_epi32(in, 4), nibble);
        const __m128i low = _mm_and_si128(in, nibble);
        const __m128i marks =
            _mm_and_si128(_mm_shuffle_epi8(lowTable, low), _mm_shuffle_epi8(highTable, high));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(marks, _mm_setzero_si128())) != 0xFFFF) break;
        const __m128i slash = _mm_cmpeq_epi8(in, _mm_set1_epi8('/'));
        __m128i v = _mm_add_epi8(in, _mm_shuffle_epi8(rollTable, _mm_add_epi8(slash, high)));
        v = _mm_maddubs_epi16(v, _mm_set1_epi32(0x01400140));
        v = _mm_madd_epi16(v, _mm_set1_epi32(0x00011000));
        v = _mm_shuffle_epi8(v, _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v);  // 12 bytes kept, 4 spare
    }
    return i;
}

__attribute__((target("avx2"))) size_t DecodeAvx2(const unsigned char* text, size_t length,
                                                  unsigned char* out) {
    LD_DIGIT_TABLES(LD_BOTH_LANES_SETR);
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    size_t i = 0;
    for (; i + 32 <= length; i += 32, out += 24) {
        const __m256i in = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + i));
        const __m256i high = _mm256_and_si256(_mm256_srli_epi32(in, 4), nibble);
        const __m256i low = _mm256_and_si256(in, nibble);
        const __m256i marks =
            _mm256_and_si256(_mm256_shuffle_epi8(lowTable, low), _mm256_shuffle_epi8(highTable, high));
        if (!_mm256_testz_si256(marks, marks)) break;
        const __m256i slash = _mm256_cmpeq_epi8(in, _mm256_set1_epi8('/'));
        __m256i v = _mm256_add_epi8(in, _mm256_shuffle_epi8(rollTable, _mm256_add_epi8(slash, high)));
        v = _mm256_maddubs_epi16(v, _mm256_set1_epi32(0x01400140));
        v = _mm256_madd_epi16(v, _mm256_set1_epi32(0x00011000));
        v = _mm256_shuffle_epi8(v,
                                LD_BOTH_LANES_SETR(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1));
        v = _mm256_permutevar8x32_epi32(v, _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 3, 7));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), v);  // 24 bytes kept, 8 spare
    }
    return i;
}

// g++ 12 takes the intrinsics' deliberately undefined upper halves for uninitialised values.
#pragma GCC diagnostic push
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
// 64 characters a step: one two-table byte lookup gives each digit's value, or a set top bit for
// anything else (a byte above 127 keeps its own), and one byte gather packs the 48 bytes.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) size_t DecodeAvx512(const unsigned char* text,
                                                                           size_t length,
                                                                           unsigned char* out) {
    alignas(64) static constexpr std::array<uint8_t, 128> Values = [] {
        std::array<uint8_t, 128> t{};
        for (size_t c = 0; c < 128; ++c) t[c] = DigitValues[c] < 64 ? DigitValues[c] : 0x80;
        return t;
    }();
    alignas(64) static constexpr std::array<uint8_t, 64> Pack = [] {
        std::array<uint8_t, 64> t{};
        for (size_t k = 0; k < 16; ++k)
            for (size_t b = 0; b < 3; ++b) t[3 * k + b] = uint8_t(4 * k + 2 - b);
        return t;
    }();
    const __m512i low = _mm512_load_si512(Values.data());
    const __m512i high = _mm512_load_si512(Values.data() + 64);
    const __m512i pack = _mm512_load_si512(Pack.data());
    size_t i = 0;
    for (; i + 64 <= length; i += 64, out += 48) {
        const __m512i in = _mm512_loadu_si512(text + i);
        __m512i v = _mm512_permutex2var_epi8(low, in, high);
        if (_mm512_movepi8_mask(_mm512_or_si512(v, in))) break;
        v = _mm512_maddubs_epi16(v, _mm512_set1_epi32(0x01400140));
        v = _mm512_madd_epi16(v, _mm512_set1_epi32(0x00011000));
        _mm512_storeu_si512(out, _mm512_permutexvar_epi8(pack, v));  // 48 bytes kept, 16 spare
    }
    return i;
}
#pragma GCC diagnostic pop

#endif  // LD_BASE64_X86

BlockEncoder EncoderFor(Base64::Path path) {
#ifdef LD_BASE64_X86
    if (path == Base64::Path::Avx2 || path == Base64::Path::Avx512) return EncodeAvx2;
    if (path == Base64::Path::Ssse3) return EncodeSsse3;
#endif
    (void)path;
    return nullptr;
}

BlockDecoder DecoderFor(Base64::Path path) {
#ifdef LD_BASE64_X86
    if (path == Base64::Path::Avx512) return DecodeAvx512;
    if (path == Base64::Path::Avx2) return DecodeAvx2;
    if (path == Base64::Path::Ssse3) return DecodeSsse3;
#endif
    (void)path;
    return nullptr;
}

}  // namespace

bool Base64::Runs(Path path) {
#ifdef LD_BASE64_X86
    if (path == Path::Avx512)
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
               __builtin_cpu_supports("avx512vbmi");
    if (path == Path::Avx2) return __builtin_cpu_supports("avx2");
    if (path == Path::Ssse3) return __builtin_cpu_supports("ssse3");
#endif
    return path == Path::Table;
}

Base64::Path Base64::Best() {
    static const Path best = Runs(Path::Avx512)  ? Path::Avx512
                             : Runs(Path::Avx2)  ? Path::Avx2
                             : Runs(Path::Ssse3) ? Path::Ssse3
                                                 : Path::Table;
    return best;
}

std::string Base64::Encode(const unsigned char* bytes, size_t length, Path path) {
    const auto& pairs = DigitPairs();
    std::string text(4 * ((length + 2) / 3), '\0');
    char* out = text.data();
    size_t i = 0;
    if (const BlockEncoder blocks = EncoderFor(path)) {
        i = blocks(bytes, length, out);
        out += i / 3 * 4;
    }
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

// One pass over the text; the vector coder only ever takes blocks of plain digits, so every mark,
// and so every error, is met by the table-driven loop as before.
std::string Base64::Decode(std::string_view text, size_t room, size_t& length, Path path) {
    // The group loop stores four bytes for three and a vector block up to 16 past its last: the
    // answer keeps room for both behind the bytes.
    std::string bytes(text.size() / 4 * 3 + room + 20, '\0');
    auto* out = reinterpret_cast<unsigned char*>(bytes.data());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();
    const BlockDecoder blocks = DecoderFor(path);
    uint32_t group = 0;
    int digits = 0;  // of the group being read
    int equals = 0;
    while (p != end) {
        // Whole groups of four digits, the common case, go in one step.
        if (digits == 0 && equals == 0) {
            if (blocks) {
                const size_t taken = blocks(p, size_t(end - p), out);
                p += taken;
                out += taken / 4 * 3;
            }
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
