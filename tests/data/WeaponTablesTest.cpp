/*
 * Writes small tab tables through the fixture, has the matching reader parse them, and checks the
 * records, id lists and group answers that come out. A test goes in a fixed order: WriteTable puts
 * the text under a table path, a Read call on the fixture's tables parses it, and only then do the
 * lookups have something to find. The lookups and lists are reached through the data classes and
 * not through the fixture, so they are state that tests share. Row takes a cell count and pairs of
 * column and text, so a test names only the columns it cares about.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableTestSupport.h"
#include "data/DataTables.h"

namespace {

using tabletest::Row;
using tabletest::TableTest;

// Columns count from 0, so 77 cells make 76 the last one, the column the first test reads back as
// m_OtherSfx3.
constexpr size_t WeaponCells = 77;

// The filled columns are spread from the first to the last, so a reader that skips or doubles a
// column shifts what follows and shows up as a wrong field.
TEST_F(TableTest, WeaponColumnsLandInTheirFields) {
    WriteTable("DataTable/C_Weapon", Row(WeaponCells, {{0, "3"},
                                                       {3, "UI/Icon/Weapon/Rifle"},
                                                       {11, "0.5"},
                                                       {17, "3"},
                                                       {21, "600"},
                                                       {45, "1.25"},
                                                       {46, "WeaponPrefab/Projectile/Bullet"},
                                                       {62, "8"},
                                                       {63, "4"},
                                                       {64, "null"},
                                                       {76, "Sfx3"}}));
    tables.ReadWeaponTable();
    // The lookup goes by the key in column 0, not by the row's place: this is the first row, yet
    // its id is 3.
    const WeaponData* w = DataTables::GetWeaponData(3);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_Icon, "UI/Icon/Weapon/Rifle");
    EXPECT_FLOAT_EQ(w->m_ShootStandTime, 0.5f);
    EXPECT_EQ(w->m_AmmoType, 3);
    EXPECT_FLOAT_EQ(w->m_RateOfFire, 600);
    EXPECT_FLOAT_EQ(w->m_ChargeStep1_DamageRate, 1.25f);
    EXPECT_EQ(w->m_ChargeStep1_Bullet, "WeaponPrefab/Projectile/Bullet");
    EXPECT_FLOAT_EQ(w->m_SpecValue8, 8);
    EXPECT_EQ(w->m_UnlockLevel, 4);
    // The text null is kept as four letters; it does not become an empty string.
    EXPECT_EQ(w->m_SwitchSfx, "null");
    EXPECT_EQ(w->m_OtherSfx3, "Sfx3");
}

// One table given by its keys alone, with the id list that reading it has to leave.
struct WeaponIdCase {
    const char* name;
    std::vector<const char*> keys;  // one row each, m_Name = row number
    std::vector<int> weaponIDs;
    // gtest finds this friend by the argument's type and prints the case's name in place of the
    // object's raw bytes.
    friend void PrintTo(const WeaponIdCase& c, std::ostream* os) { *os << c.name; }
};

class CollectableWeapons : public TableTest, public ::testing::WithParamInterface<WeaponIdCase> {};

// For the keys 5, 6, 5 the rows are numbered 1, 2, 3 and the list must be {5, 6}: the third row
// neither adds a second 5 nor moves the first one behind the 6.
TEST_P(CollectableWeapons, AreListedOnceInFileOrder) {
    std::string text;
    for (size_t i = 0; i < GetParam().keys.size(); ++i)
        text += Row(WeaponCells, {{0, GetParam().keys[i]}, {2, std::to_string(i + 1)}});
    WriteTable("DataTable/C_Weapon", text);
    tables.ReadWeaponTable();
    // Comparing whole vectors checks order, repeats and extra ids at once.
    EXPECT_EQ(WeaponData::WeaponIDs, GetParam().weaponIDs);
}

// Key 99 is listed while 100 and 150 are not, which puts the limit for collectable weapons between
// 99 and 100. A skipped row does not end the reading: 7 comes after 150 and is still listed.
INSTANTIATE_TEST_SUITE_P(Rows, CollectableWeapons,
                         ::testing::Values(WeaponIdCase{"NotCollectableSkipped", {"3", "150", "7"}, {3, 7}},
                                           WeaponIdCase{"RepeatAtFirstPlace", {"5", "6", "5"}, {5, 6}},
                                           WeaponIdCase{"Boundary", {"99", "100"}, {99}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both rows with key 5 are read, and the second one's m_Name of 2 replaces the first one's 1. The
// row with key 150 stands between them, so the repeat is found even when it is not next to the
// first.
TEST_F(TableTest, RepeatedWeaponKeyTakesTheLaterRow) {
    WriteTable("DataTable/C_Weapon", Row(WeaponCells, {{0, "5"}, {2, "1"}}) + Row(WeaponCells, {{0, "150"}}) +
                                         Row(WeaponCells, {{0, "5"}, {2, "2"}}));
    tables.ReadWeaponTable();
    ASSERT_NE(DataTables::GetWeaponData(5), nullptr);
    EXPECT_EQ(DataTables::GetWeaponData(5)->m_Name, 2);
    EXPECT_NE(DataTables::GetWeaponData(150), nullptr);  // found, though not collectable
    // The whole error list is compared, so the repeat must be logged exactly once and the row with
    // key 150 must log nothing.
    EXPECT_EQ(log.errors, std::vector<std::string>{"DataTable/C_Weapon already has a key = 5"});
}

// Five levels of three values fill columns 10 to 24. The level at index i starts at column 10 + 3
// * i, so index 1 reads columns 13 to 15 and index 4 reads 22 to 24. Column 25 is then the level
// maximum and no sixteenth value.
TEST_F(TableTest, WeaponSkillLevelsComeInTriples) {
    WriteTable("DataTable/C_Weapon_Skill", Row(26, {{0, "3001"},
                                                    {6, "0"},
                                                    {7, "12"},
                                                    {10, "1"},
                                                    {11, "2"},
                                                    {12, "3"},
                                                    {13, "4"},
                                                    {14, "5"},
                                                    {15, "6"},
                                                    {22, "13"},
                                                    {23, "14"},
                                                    {24, "15"},
                                                    {25, "5"}}));
    tables.ReadWeaponSkillTable();
    const WeaponSkillData* s = DataTables::GetWeaponSkillData(3001);
    ASSERT_NE(s, nullptr);
    // An ASSERT, because the lines below index up to [4] and a shorter list would be read past its
    // end.
    ASSERT_EQ(s->LevelValueList.size(), 5u);
    EXPECT_EQ(s->LevelValueList[0], (std::array<float, 3>{1, 2, 3}));
    EXPECT_EQ(s->LevelValueList[1], (std::array<float, 3>{4, 5, 6}));
    EXPECT_EQ(s->LevelValueList[4], (std::array<float, 3>{13, 14, 15}));
    EXPECT_EQ(s->m_TypeValue1, 12);
    EXPECT_EQ(s->m_LevelMax, 5);
}

// A weapon and group pair with the answer expected for it.
struct GroupCase {
    int weaponID;
    int groupID;
    bool member;
    friend void PrintTo(const GroupCase& c, std::ostream* os) {
        *os << "weapon " << c.weaponID << " group " << c.groupID;
    }
};

class WeaponGroups : public TableTest, public ::testing::WithParamInterface<GroupCase> {
protected:
    // The base set-up runs first, since WriteTable and tables belong to that fixture.
    void SetUp() override {
        TableTest::SetUp();
        // Groups 1 (type 1), 2 (type 0) and 3 (type 2), each listing 4, 12 and 18 zeros.
        WriteTable("DataTable/C_WeaponGroup", Row(23, {{0, "1"}, {2, "1"}, {3, "4"}, {4, "12"}}) +
                                                  Row(23, {{0, "2"}, {2, "0"}, {3, "4"}, {4, "12"}}) +
                                                  Row(23, {{0, "3"}, {2, "2"}, {3, "4"}, {4, "12"}}));
        tables.ReadWeaponGroupTable();
    }
};

// Column 2 holds the type that decides how the list is used. Type 0 takes the listed weapons, so
// 12 is in group 2 and 5 is not. Type 1 takes those not listed, so 5 is in group 1 and 12 is not.
// Type 2 takes neither of them.
TEST_P(WeaponGroups, MembershipFollowsTheGroupType) {
    EXPECT_EQ(DataTables::CheckGroupByWeaponID(GetParam().weaponID, GetParam().groupID), GetParam().member)
        << "weapon " << GetParam().weaponID << ", group " << GetParam().groupID;
}

// The ids 0 and -4 guard the edges. Zero fills the unused cells of group 2, yet must not count as
// a listed weapon; -4 is absent from group 1's list, yet must not pass as an unlisted one. Groups
// 99 and -1 do not exist and answer false.
INSTANTIATE_TEST_SUITE_P(Cases, WeaponGroups,
                         ::testing::Values(GroupCase{12, 1, false}, GroupCase{5, 1, true},
                                           GroupCase{12, 2, true}, GroupCase{5, 2, false},
                                           GroupCase{12, 3, false}, GroupCase{5, 3, false},
                                           GroupCase{0, 1, false}, GroupCase{0, 2, false},
                                           GroupCase{-4, 1, false}, GroupCase{12, 99, false},
                                           GroupCase{12, -1, false}));

// Columns 3 to 22 are the twenty list cells. The 18 zeros between the two ids stay in the list, so
// a cell's position survives and code that walks the list has to expect zeros.
TEST_F(TableTest, WeaponGroupKeepsAllTwentyCells) {
    WriteTable("DataTable/C_WeaponGroup", Row(23, {{0, "11"}, {3, "301"}, {22, "302"}}));
    tables.ReadWeaponGroupTable();
    std::vector<int> expected(20, 0);
    expected[0] = 301;
    expected[19] = 302;
    EXPECT_EQ(DataTables::GetWeaponGroupData(11)->WeaponIDList, expected);
}

// The same pair, weapon 5 and group 1, is a member once the groups above are read. Here no table
// has been read, and the answer must be a plain false.
TEST_F(TableTest, NoGroupMembershipBeforeTheGroupsAreRead) {
    EXPECT_FALSE(DataTables::CheckGroupByWeaponID(5, 1));
}

// The three keys share the list 10601, which is the key without its last two digits: 1060102 / 100
// = 10601, with 02 as the level.
TEST_F(TableTest, TurretLevelsListInFileOrder) {
    WriteTable("DataTable/C_Turret", Row(8, {{0, "1060101"}, {3, "100"}}) +
                                         Row(8, {{0, "1060102"}, {3, "200"}}) +
                                         Row(8, {{0, "1060103"}, {3, "300"}}));
    tables.ReadTurretTable();
    const auto& levels = TurretData::TurretList.at(10601);
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[1]->m_NeedGold, 200);  // level 2 is [level - 1]
    ASSERT_NE(DataTables::GetTurretData(1060102), nullptr);
    EXPECT_EQ(DataTables::GetTurretData(1060102)->m_NeedGold, 200);
}

// The list takes an entry for both rows while the table keeps one record per key, the later one
// with 150 gold. A list's length is therefore not the number of different keys.
TEST_F(TableTest, RepeatedTurretRowIsTwiceInItsListButOnceInTheTable) {
    WriteTable("DataTable/C_Turret",
               Row(8, {{0, "1060101"}, {3, "100"}}) + Row(8, {{0, "1060101"}, {3, "150"}}));
    tables.ReadTurretTable();
    EXPECT_EQ(DataTables::TurretTable->size(), 1u);
    EXPECT_EQ(TurretData::TurretList.at(10601).size(), 2u);
    EXPECT_EQ(DataTables::GetTurretData(1060101)->m_NeedGold, 150);
}

// The x in the last column, 7, cannot be read as a number, so the second row fails only after its
// key was read. Its list 10701 must not exist even as an empty entry, and the good row before it
// stays.
TEST_F(TableTest, FailingTurretRowLeavesNoListEntry) {
    WriteTable("DataTable/C_Turret", Row(8, {{0, "1060101"}}) + Row(8, {{0, "1070101"}, {7, "x"}}));
    tables.ReadTurretTable();
    EXPECT_EQ(TurretData::TurretList.count(10701), 0u);
    EXPECT_EQ(TurretData::TurretList.count(10601), 1u);
}

}  // namespace
