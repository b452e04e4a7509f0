#include "data/Utf8.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#define LD_UTF8_X86 1
#include <immintrin.h>
#endif

namespace {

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

// How many bytes from i on are ASCII, counted up to the last whole step that fits.
using AsciiRun = size_t (*)(const unsigned char* bytes, size_t size, size_t i);

size_t AsciiWords(const unsigned char* bytes, size_t size, size_t i) {
    const size_t from = i;
    for (uint64_t word = 0; size - i >= 8; i += 8) {
        std::memcpy(&word, bytes + i, 8);
        if (word & 0x8080808080808080ull) break;
    }
    return i - from;
}

#ifdef LD_UTF8_X86

// SSE2 is part of every x86-64 processor; the run ends at the first byte with its top bit set.
__attribute__((target("sse2"))) size_t AsciiSse2(const unsigned char* bytes, size_t size, size_t i) {
    const size_t from = i;
    for (; size - i >= 16; i += 16) {
        const int high = _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i)));
        if (high) return i + size_t(__builtin_ctz(unsigned(high))) - from;
    }
    return i - from;
}

// Whole-text check, 32 bytes a step, on the pairs of each byte with the one before (a table by
// each nibble, their AND a fault), plus the third and fourth bytes of longer sequences. Where a
// step finds a fault, or for the last bytes, the byte-wise check takes over from a sequence start
// just before, so the answer is the same place.
namespace lookup {
constexpr uint8_t TooShort = 1 << 0;   // lead, then no continuation
constexpr uint8_t TooLong = 1 << 1;    // ASCII, then a continuation
constexpr uint8_t Overlong3 = 1 << 2;  // E0 80..9F
constexpr uint8_t TooLarge = 1 << 3;   // F4 90..BF, F5..
constexpr uint8_t Surrogate = 1 << 4;  // ED A0..BF
constexpr uint8_t Overlong2 = 1 << 5;  // C0, C1
constexpr uint8_t TooLarge1000 = 1 << 6;
constexpr uint8_t Overlong4 = 1 << 6;  // F0 80..8F
constexpr uint8_t TwoConts = 1 << 7;   // a continuation after a continuation (allowed in longer ones)
constexpr uint8_t Carry = TooShort | TooLong | TwoConts;
}  // namespace lookup

template <int N>
__attribute__((target("avx2"))) __m256i Before(__m256i input, __m256i previous) {
    return _mm256_alignr_epi8(input, _mm256_permute2x128_si256(previous, input, 0x21), 16 - N);
}

__attribute__((target("avx2"))) __m256i Faults(__m256i input, __m256i previous) {
    using namespace lookup;
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i prev1 = Before<1>(input, previous);
    const __m256i firstHigh = _mm256_shuffle_epi8(
        _mm256_broadcastsi128_si256(
            _mm_setr_epi8(TooLong, TooLong, TooLong, TooLong, TooLong, TooLong, TooLong, TooLong, TwoConts,
                          TwoConts, TwoConts, TwoConts, TooShort | Overlong2, TooShort,
                          TooShort | Overlong3 | Surrogate, TooShort | TooLarge | TooLarge1000 | Overlong4)),
        _mm256_and_si256(_mm256_srli_epi16(prev1, 4), nibble));
    constexpr uint8_t Big = Carry | TooLarge | TooLarge1000;
    const __m256i firstLow = _mm256_shuffle_epi8(
        _mm256_broadcastsi128_si256(_mm_setr_epi8(
            char(Carry | Overlong3 | Overlong2 | Overlong4), char(Carry | Overlong2), char(Carry),
            char(Carry), char(Carry | TooLarge), char(Big), char(Big), char(Big), char(Big), char(Big),
            char(Big), char(Big), char(Big), char(Big | Surrogate), char(Big), char(Big))),
        _mm256_and_si256(prev1, nibble));
    constexpr uint8_t Cont = TooLong | Overlong2 | TwoConts;
    const __m256i secondHigh =
        _mm256_shuffle_epi8(_mm256_broadcastsi128_si256(_mm_setr_epi8(
                                TooShort, TooShort, TooShort, TooShort, TooShort, TooShort, TooShort,
                                TooShort, char(Cont | Overlong3 | TooLarge1000 | Overlong4),
                                char(Cont | Overlong3 | TooLarge), char(Cont | Surrogate | TooLarge),
                                char(Cont | Surrogate | TooLarge), TooShort, TooShort, TooShort, TooShort)),
                            _mm256_and_si256(_mm256_srli_epi16(input, 4), nibble));
    const __m256i pairs = _mm256_and_si256(_mm256_and_si256(firstHigh, firstLow), secondHigh);
    // Bytes two after an E_ or three after an F_ lead must be continuations: there a continuation
    // after a continuation is right, anything else wrong.
    const __m256i third = _mm256_subs_epu8(Before<2>(input, previous), _mm256_set1_epi8(char(0xE0 - 0x80)));
    const __m256i fourth = _mm256_subs_epu8(Before<3>(input, previous), _mm256_set1_epi8(char(0xF0 - 0x80)));
    const __m256i mustContinue =
        _mm256_and_si256(_mm256_or_si256(third, fourth), _mm256_set1_epi8(char(0x80)));
    return _mm256_xor_si256(mustContinue, pairs);
}

// g++ 12 takes the intrinsics' deliberately undefined upper halves for uninitialised values.
#pragma GCC diagnostic push
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
// The same check on 64 bytes a step.
template <int N>
__attribute__((target("avx512f,avx512bw"))) __m512i Before512(__m512i input, __m512i previous) {
    return _mm512_alignr_epi8(input, _mm512_alignr_epi64(input, previous, 6), 16 - N);
}

#define LD_ALL_LANES(...) _mm512_broadcast_i32x4(_mm_setr_epi8(__VA_ARGS__))

__attribute__((target("avx512f,avx512bw"))) bool Faults512(__m512i input, __m512i previous) {
    using namespace lookup;
    const __m512i nibble = _mm512_set1_epi8(0x0F);
    const __m512i prev1 = Before512<1>(input, previous);
    const __m512i firstHigh = _mm512_shuffle_epi8(
        LD_ALL_LANES(TooLong, TooLong, TooLong, TooLong, TooLong, TooLong, TooLong, TooLong, TwoConts,
                     TwoConts, TwoConts, TwoConts, TooShort | Overlong2, TooShort,
                     TooShort | Overlong3 | Surrogate, TooShort | TooLarge | TooLarge1000 | Overlong4),
        _mm512_and_si512(_mm512_srli_epi16(prev1, 4), nibble));
    constexpr uint8_t Big = Carry | TooLarge | TooLarge1000;
    const __m512i firstLow = _mm512_shuffle_epi8(
        LD_ALL_LANES(char(Carry | Overlong3 | Overlong2 | Overlong4), char(Carry | Overlong2), char(Carry),
                     char(Carry), char(Carry | TooLarge), char(Big), char(Big), char(Big), char(Big),
                     char(Big), char(Big), char(Big), char(Big), char(Big | Surrogate), char(Big), char(Big)),
        _mm512_and_si512(prev1, nibble));
    constexpr uint8_t Cont = TooLong | Overlong2 | TwoConts;
    const __m512i secondHigh = _mm512_shuffle_epi8(
        LD_ALL_LANES(TooShort, TooShort, TooShort, TooShort, TooShort, TooShort, TooShort, TooShort,
                     char(Cont | Overlong3 | TooLarge1000 | Overlong4), char(Cont | Overlong3 | TooLarge),
                     char(Cont | Surrogate | TooLarge), char(Cont | Surrogate | TooLarge), TooShort, TooShort,
                     TooShort, TooShort),
        _mm512_and_si512(_mm512_srli_epi16(input, 4), nibble));
    const __m512i pairs = _mm512_and_si512(_mm512_and_si512(firstHigh, firstLow), secondHigh);
    const __m512i third =
        _mm512_subs_epu8(Before512<2>(input, previous), _mm512_set1_epi8(char(0xE0 - 0x80)));
    const __m512i fourth =
        _mm512_subs_epu8(Before512<3>(input, previous), _mm512_set1_epi8(char(0xF0 - 0x80)));
    const __m512i mustContinue =
        _mm512_and_si512(_mm512_or_si512(third, fourth), _mm512_set1_epi8(char(0x80)));
    const __m512i faults = _mm512_xor_si512(mustContinue, pairs);
    return _mm512_test_epi8_mask(faults, faults) != 0;
}
#pragma GCC diagnostic pop

// The first place at or after `from` where a sequence may start, given valid text before `from`:
// a byte that is not a continuation, at most four back.
size_t SequenceStartBefore(const unsigned char* bytes, size_t from) {
    size_t i = from >= 4 ? from - 4 : 0;
    while (i < from && (bytes[i] & 0xC0) == 0x80) ++i;
    return i;
}

size_t BytewiseFrom(const unsigned char* bytes, size_t size, size_t i) {
    while (i < size) {
        i += AsciiWords(bytes, size, i);
        if (i == size) break;
        const Utf8Match m = MatchUtf8(bytes, size, i);
        if (m.matched != m.needed) return i;
        i += m.matched;
    }
    return size;
}

__attribute__((target("avx2"))) size_t FirstIllFormedAvx2(const unsigned char* bytes, size_t size) {
    __m256i previous = _mm256_setzero_si256();
    size_t b = 0;
    for (; size - b >= 32; b += 32) {
        const __m256i input = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + b));
        const __m256i faults = Faults(input, previous);
        if (!_mm256_testz_si256(faults, faults)) break;
        previous = input;
    }
    return BytewiseFrom(bytes, size, SequenceStartBefore(bytes, b));
}

__attribute__((target("avx512f,avx512bw"))) size_t FirstIllFormedAvx512(const unsigned char* bytes,
                                                                        size_t size) {
    __m512i previous = _mm512_setzero_si512();
    size_t b = 0;
    for (; size - b >= 64; b += 64) {
        const __m512i input = _mm512_loadu_si512(bytes + b);
        if (Faults512(input, previous)) break;
        previous = input;
    }
    return BytewiseFrom(bytes, size, SequenceStartBefore(bytes, b));
}

#endif  // LD_UTF8_X86

AsciiRun RunFor(Utf8::Path path) {
#ifdef LD_UTF8_X86
    if (path == Utf8::Path::Sse2) return AsciiSse2;
#endif
    (void)path;
    return AsciiWords;
}

}  // namespace

bool Utf8::Runs(Path path) {
#ifdef LD_UTF8_X86
    if (path == Path::Avx512) return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
    if (path == Path::Avx2) return __builtin_cpu_supports("avx2");
    if (path == Path::Sse2) return __builtin_cpu_supports("sse2");
#endif
    return path == Path::Words;
}

Utf8::Path Utf8::Best() {
    static const Path best = Runs(Path::Avx512) ? Path::Avx512
                             : Runs(Path::Avx2) ? Path::Avx2
                             : Runs(Path::Sse2) ? Path::Sse2
                                                : Path::Words;
    return best;
}

size_t Utf8::FirstIllFormed(const unsigned char* bytes, size_t size, Path path) {
#ifdef LD_UTF8_X86
    if (path == Path::Avx512) return FirstIllFormedAvx512(bytes, size);
    if (path == Path::Avx2) return FirstIllFormedAvx2(bytes, size);
#endif
    const AsciiRun ascii = RunFor(path);
    size_t i = 0;
    while (i < size) {
        i += ascii(bytes, size, i);
        if (i == size) break;
        const Utf8Match m = MatchUtf8(bytes, size, i);
        if (m.matched != m.needed) return i;
        i += m.matched;
    }
    return size;
}

std::string Utf8::ToValid(std::string bytes, size_t size) {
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
