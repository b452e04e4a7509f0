/*
 * Checks that the UTF-8 validator gives the same answer on each path this machine can run, and
 * that ToValid repairs broken text. The validator returns the byte offset of the first ill-formed
 * sequence, or the text's length when there is none. The tests move valid and broken sequences
 * through texts of many lengths, so that they fall at different distances from the start and end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Utf8.h"

namespace {

using Path = Utf8::Path;

std::vector<Path> AllPaths() {
    std::vector<Path> paths;
    for (Path p : {Path::Words, Path::Sse2, Path::Avx2, Path::Avx512})
        if (Utf8::Runs(p)) paths.push_back(p);
    return paths;
}

size_t FirstIllFormed(const std::string& s, Path path) {
    return Utf8::FirstIllFormed(reinterpret_cast<const unsigned char*>(s.data()), s.size(), path);
}

// One sequence set into ASCII at every place of texts up to 100 bytes long: a valid one leaves the
// text valid, a broken one is found where it was put, on every path.
TEST(Utf8, OneSequenceAtEveryPlaceOfAsciiText) {
    struct Case {
        std::string bytes;
        bool valid;
    };
    // The broken ones are a lone continuation byte, an overlong form, a byte UTF-8 never uses, a
    // cut-off character, a surrogate and a value above U+10FFFF.
    const std::vector<Case> cases = {
        {"\xC3\xA9", true},  {"\xE8\xAF\xB4", true},  {"\xF0\x9F\x98\x80", true},
        {"\x80", false},     {"\xC0\xAF", false},     {"\xFF", false},
        {"\xE4\xB8", false}, {"\xED\xA0\x80", false}, {"\xF4\x90\x80\x80", false},
    };
    for (size_t size = 0; size <= 100; ++size)
        for (size_t at = 0; at <= size; ++at)
            for (const Case& c : cases) {
                std::string text(size, 'a');
                for (size_t i = 0; i < size; ++i) text[i] = char('!' + (i * 7) % 90);
                text.insert(at, c.bytes);
                const size_t expected = c.valid ? text.size() : at;
                for (Path path : AllPaths())
                    ASSERT_EQ(FirstIllFormed(text, path), expected)
                        << "size " << size << " at " << at << " path " << int(path);
            }
}

// The same over a longer text, where the vector path takes several blocks to a test.
TEST(Utf8, OneSequenceAtEveryPlaceOfALongText) {
    const std::vector<std::string> broken = {"\x80", "\xC0\xAF", "\xE4\xB8", "\xED\xA0\x80",
                                             "\xF4\x90\x80\x80"};
    std::string base;
    // The literal is split because "\xB4c" would be read as one longer hex escape. Each round adds
    // 8 bytes, so the text ends at exactly 400.
    while (base.size() < 400)
        base +=
            "ab\xE8\xAF\xB4"
            "c\xC3\xA9";  // valid throughout
    for (size_t at = 0; at <= base.size(); ++at) {
        // Skips places inside a character: breaking one up could move the first fault away from
        // the insertion point. The size test comes first because the last place is the end of the
        // text.
        if (at < base.size() && (static_cast<unsigned char>(base[at]) & 0xC0) == 0x80) continue;
        for (const std::string& b : broken) {
            std::string text = base;
            text.insert(at, b);
            for (Path path : AllPaths())
                ASSERT_EQ(FirstIllFormed(text, path), at) << "at " << at << " path " << int(path);
        }
        for (Path path : AllPaths()) ASSERT_EQ(FirstIllFormed(base, path), base.size());
    }
}

// The answer is 40, where the cut-off character starts, not 42, where the text ends.
TEST(Utf8, TruncatedSequenceAtTheEndIsIllFormed) {
    for (Path path : AllPaths()) EXPECT_EQ(FirstIllFormed(std::string(40, 'x') + "\xE8\xAF", path), 40u);
}

// The two bytes of the cut-off character become a single U+FFFD, as does the lone FF. The length
// argument keeps "tail" out of the result.
TEST(Utf8, ToValidReplacesEachBrokenPart) {
    const std::string text = std::string(33, 'x') + "\xE8\xAF" + "y\xFF" + "\xE8\xAF\xB4";
    EXPECT_EQ(Utf8::ToValid(text + "tail", text.size()),
              std::string(33, 'x') + "\xEF\xBF\xBD" + "y\xEF\xBF\xBD" + "\xE8\xAF\xB4");
    EXPECT_EQ(Utf8::ToValid("abcdef", 3), "abc");
}

}  // namespace
