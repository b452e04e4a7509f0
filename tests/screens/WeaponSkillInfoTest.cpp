// The skill description builder: which level's values fill the marks, and how a value is written.
#include <gtest/gtest.h>

#include <string>

#include "data/WeaponSkillData.h"
#include "screens/WeaponSkillInfo.h"

namespace {

// `name` becomes the last part of the test's name, so it must be unique in the table and hold only
// characters googletest accepts there.
struct DescCase {
    const char* name;
    int level;
    const char* text;
    const char* shown;
};

class SkillDescription : public ::testing::TestWithParam<DescCase> {
protected:
    // Five levels; level 2 holds a negative, a fraction and a large value.
    static WeaponSkillData Row() {
        WeaponSkillData row;
        // Entry 0 belongs to level 1, so level 2 reads {-5, 2.5, 1234567}. Level 0 falls back to
        // the first entry, and level 9 to the fifth, whose first value is 50.
        row.LevelValueList = {{10, 20, 0}, {-5, 2.5f, 1234567}, {30, 0.35f, 3}, {40, 4, 4}, {50, 5, 5}};
        return row;
    }
};

TEST_P(SkillDescription, FillsTheMarksWithTheLevelsValues) {
    const DescCase& c = GetParam();
    EXPECT_EQ(WeaponSkillInfo::CreatDesc(Row(), c.level, c.text), c.shown);
}

// In the negative case the minus comes from the text: "-&1 s" with -5 must give "-5 s", where a
// kept sign would give "--5 s".
INSTANTIATE_TEST_SUITE_P(
    Table, SkillDescription,
    ::testing::Values(DescCase{"LevelOne", 1, "Damage +&1%, crit +&2%", "Damage +10%, crit +20%"},
                      DescCase{"LevelZeroShowsLevelOne", 0, "+&1", "+10"},
                      DescCase{"NegativeShowsWithoutItsSign", 2, "-&1 s", "-5 s"},
                      DescCase{"SevenDigitsAndFractions", 2, "&2 / &3", "2.5 / 1234567"},
                      DescCase{"ZeroShowsAsZero", 1, "&3", "0"},
                      DescCase{"EveryMarkTwice", 3, "&1&1 &2&2", "3030 0.350.35"},
                      DescCase{"PastTheListShowsTheLast", 9, "&1", "50"},
                      DescCase{"NoMarksUnchanged", 4, "Pierces armour", "Pierces armour"}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty list has no last level to fall back on, so the marks must stay.
TEST(SkillDescriptionRow, WithoutLevelsTheTextIsUnchanged) {
    EXPECT_EQ(WeaponSkillInfo::CreatDesc(WeaponSkillData{}, 1, "+&1%"), "+&1%");
}

}  // namespace
