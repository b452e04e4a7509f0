/*
 * Checks that each coding path of Base64 gives the same answers, with the table path as the
 * yardstick for the vector ones. A decode is reduced to one string, either the bytes or a marked
 * error text, so success and failure are compared by plain equality. Long inputs are made from
 * seeded random bytes by the table encoder and then altered by one character or given a tail.
 * Paths that Base64::Runs turns down are left out, so the coverage depends on the processor.
 */
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/Base64.h"

namespace {

using Path = Base64::Path;

std::vector<Path> VectorPaths() {
    std::vector<Path> paths;
    for (Path p : {Path::Ssse3, Path::Avx2, Path::Avx512})
        if (Base64::Runs(p)) paths.push_back(p);
    return paths;
}

std::vector<Path> AllPaths() {
    std::vector<Path> paths = VectorPaths();
    // The table path joins without asking Runs, so this list is never empty, while VectorPaths may
    // be.
    paths.insert(paths.begin(), Path::Table);
    return paths;
}

std::string RandomBytes(std::mt19937& rng, size_t n) {
    std::string s(n, '\0');
    // Keeps the low 8 bits, so zero bytes occur too and the result must be handled by its size,
    // not as a C string.
    for (char& c : s) c = char(rng() & 0xFF);
    return s;
}

std::string Encode(const std::string& bytes, Path path) {
    return Base64::Encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), path);
}

// The decoded bytes, or "!" and the error.
std::string Outcome(const std::string& text, Path path) {
    try {
        size_t length = 0;
        std::string bytes = Base64::Decode(text, 16, length, path);
        // Cuts the result to the length the decoder reported, so anything behind it takes no part
        // in the comparison.
        return bytes.substr(0, length);
    } catch (const std::runtime_error& e) {
        return std::string("!") + e.what();
    }
}

TEST(Base64, KnownTextsEachWay) {
    // The last case splits into the digits 62, 63, 62, 63, which puts "+" and "/" to the test.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"M", "TQ=="}, {"Ma", "TWE="}, {"Man", "TWFu"}, {"\xFB\xFF\xBF", "+/+/"}};
    for (Path path : AllPaths()) {
        for (const auto& [bytes, text] : cases) {
            EXPECT_EQ(Encode(bytes, path), text);
            EXPECT_EQ(Outcome(text, path), bytes);
        }
    }
}

TEST(Base64, VectorCodersMatchTheTableOverLengthsAndRandomBytes) {
    // Without this the loops below would compare nothing and the test would still count as passed.
    if (VectorPaths().empty()) GTEST_SKIP() << "no vector coder on this processor";
    std::mt19937 rng(7);
    for (size_t n = 0; n <= 200; ++n)
        for (int round = 0; round < 4; ++round) {
            const std::string bytes = RandomBytes(rng, n);
            const std::string text = Encode(bytes, Path::Table);
            // Each started group of 3 bytes takes 4 digits: n = 4 gives 4 * (6 / 3) = 8.
            ASSERT_EQ(text.size(), 4 * ((n + 2) / 3));
            for (Path path : VectorPaths()) {
                ASSERT_EQ(Encode(bytes, path), text) << "length " << n;
                ASSERT_EQ(Outcome(text, path), bytes) << "length " << n;
            }
        }
}

TEST(Base64, EveryByteAtEveryPlaceOfALongRunIsJudgedAsByTheTable) {
    // 96 digits cover all 64 and fill whole vector blocks of every width.
    std::mt19937 rng(11);
    // 72 is a multiple of 3, so the text is 72 / 3 * 4 = 96 digits without padding.
    const std::string base = Encode(RandomBytes(rng, 72), Path::Table);
    ASSERT_EQ(base.size(), 96u);
    for (size_t at = 0; at < base.size(); ++at)
        for (int c = 0; c < 256; ++c) {
            std::string text = base;
            text[at] = char(c);
            // The table's verdict may be an error, and then the vector paths must fail with the
            // same words.
            const std::string expected = Outcome(text, Path::Table);
            for (Path path : VectorPaths())
                ASSERT_EQ(Outcome(text, path), expected) << "byte " << c << " at " << at;
        }
}

TEST(Base64, BadCharactersAnywhereAreRefusedAsBefore) {
    std::mt19937 rng(5);
    const std::string base = Encode(RandomBytes(rng, 150), Path::Table);  // 200 digits
    const std::string refused = "!the text is not valid Base64 (a character outside the alphabet)";
    // Runs up to and including the size, so the character is also put behind the last digit.
    for (size_t at = 0; at <= base.size(); ++at)
        for (char bad : {'*', '-', '_', '.', '\0', '\x80', '\xFF'}) {
            const std::string text = base.substr(0, at) + bad + base.substr(at);
            for (Path path : AllPaths()) ASSERT_EQ(Outcome(text, path), refused) << "at " << at;
        }
    // Blanks and line breaks are skipped wherever they stand.
    const std::string plain = Outcome(base, Path::Table);
    for (size_t at = 0; at <= base.size(); ++at)
        for (char blank : {' ', '\t', '\r', '\n'}) {
            const std::string text = base.substr(0, at) + blank + base.substr(at);
            for (Path path : AllPaths()) ASSERT_EQ(Outcome(text, path), plain) << "at " << at;
        }
}

TEST(Base64, PaddingAfterALongRun) {
    // 64 digits are whole groups of 4, so each tail below starts a new group.
    const std::string run(64, 'A');  // 48 zero bytes
    const std::string zeros(48, '\0');
    const std::string misplaced = "!the text is not valid Base64 (misplaced \"=\")";
    const std::string length = "!the text is not valid Base64 (length)";
    const std::string digitAfter = "!the text is not valid Base64 (a digit after \"=\")";
    const std::pair<std::string, std::string> cases[] = {
        {"TQ==", zeros + "M"},    {"TWE=", zeros + "Ma"}, {"TQ= =", zeros + "M"}, {"TQ=", length},
        {"TWE", length},          {"T===", misplaced},    {"====", misplaced},    {"TQ===", misplaced},
        {"TQ==TWFu", digitAfter}, {"TWE=A", digitAfter},  {"=AAA", misplaced},
    };
    for (Path path : AllPaths()) {
        for (const auto& [tail, expected] : cases) EXPECT_EQ(Outcome(run + tail, path), expected) << tail;
    }
}

}  // namespace
