/*
 * Checks the two steps that keep a relative path inside a root folder: IsSafeRelativePath judges
 * the text alone, and ResolveUnder joins it to the root or gives nullopt.
 */
#include "engine/resource/Paths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct SafetyCase {
    std::string rel;  // std::string so a NUL can be part of the case
    bool safe;
};
class PathsSafetyTest : public ::testing::TestWithParam<SafetyCase> {};

TEST_P(PathsSafetyTest, AcceptsOnlyPathsThatStayInside) {
    EXPECT_EQ(engine::IsSafeRelativePath(GetParam().rel), GetParam().safe) << GetParam().rel;
}

// Two dots are refused as a whole path component, even in "a/.." which would end at the root, but
// accepted within a name such as "a..b". A drive prefix is refused at the start, while "a/C:b"
// passes. The length 3 keeps the NUL and the b after it in the string.
INSTANTIATE_TEST_SUITE_P(
    Cases, PathsSafetyTest,
    ::testing::Values(SafetyCase{"a/b.c", true}, SafetyCase{"Save/GameDataNew.sav", true},
                      SafetyCase{"Save/", true}, SafetyCase{"a..b/c...", true}, SafetyCase{"./a", true},
                      SafetyCase{"..x/y", true}, SafetyCase{"a/C:b", true}, SafetyCase{"", false},
                      SafetyCase{"/x", false}, SafetyCase{"/etc/passwd", false}, SafetyCase{"..", false},
                      SafetyCase{"../x", false}, SafetyCase{"a/../../x", false}, SafetyCase{"a/..", false},
                      SafetyCase{"a/../b", false}, SafetyCase{"a\\b", false}, SafetyCase{"..\\x", false},
                      SafetyCase{"C:", false}, SafetyCase{"c:/x", false}, SafetyCase{"C:x", false},
                      SafetyCase{std::string("a\0b", 3), false}, SafetyCase{"a\nb", false},
                      SafetyCase{"a\tb", false}, SafetyCase{"a\x7f", false}));

TEST(PathsTest, ResolveUnderJoinsNormalisedOrRefuses) {
    const std::filesystem::path root = "/data/game";
    EXPECT_EQ(engine::ResolveUnder(root, "Save/GameDataNew.sav"),
              std::filesystem::path("/data/game/Save/GameDataNew.sav"));
    EXPECT_EQ(engine::ResolveUnder(root, "a/./b//c"), std::filesystem::path("/data/game/a/b/c"));
    // Joined, this would be "/data/game2/x", which begins with the same characters as the root;
    // comparing text prefixes would let it through.
    EXPECT_EQ(engine::ResolveUnder(root, "../game2/x"), std::nullopt);
    EXPECT_EQ(engine::ResolveUnder(root, "/etc/passwd"), std::nullopt);
}

}  // namespace
