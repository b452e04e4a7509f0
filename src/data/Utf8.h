#pragma once
#include <cstddef>
#include <string>

// The UTF-8 check of deciphered text. With AVX-512 (AVX2) the whole text is checked 64 (32) bytes
// a step; with SSE2 runs of ASCII, nearly all of a table, are passed over 16 bytes at a time and
// other bytes are checked one sequence at a time. Every path finds the same first fault.
class Utf8 {
public:
    enum class Path { Words, Sse2, Avx2, Avx512 };  // Words: eight bytes at a time, the plain fallback
    static Path Best();
    static bool Runs(Path path);

    // Where the first ill-formed part of bytes[0..size) starts, or size.
    static size_t FirstIllFormed(const unsigned char* bytes, size_t size, Path path = Best());
    // The first `size` bytes, each maximal ill-formed part replaced by U+FFFD; valid text (the usual
    // case) is kept as it is.
    static std::string ToValid(std::string bytes, size_t size);
};
