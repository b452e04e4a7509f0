#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Base64 as the cipher text uses it: "=" padded, no line breaks written, blanks, tabs and line
// breaks skipped when read. The vector coders (SSSE3, AVX2, and AVX-512 VBMI for decoding; it
// encodes as AVX2) take the long runs of plain digits; the table-driven coder does everything else
// and is the whole coder on other processors.
class Base64 {
public:
    enum class Path { Table, Ssse3, Avx2, Avx512 };
    static Path Best();  // the fastest this processor runs, chosen once
    static bool Runs(Path path);

    // The text of `length` bytes.
    static std::string Encode(const unsigned char* bytes, size_t length, Path path = Best());
    // The bytes of `text`, with `room` spare bytes behind them in the answer; `length` is how many
    // were decoded. Anything outside the alphabet, "=" anywhere but the last one or two places, or a
    // length that is not a multiple of four throws std::runtime_error.
    static std::string Decode(std::string_view text, size_t room, size_t& length, Path path = Best());
};
