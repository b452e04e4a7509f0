/*
 * Writes small table files, runs the matching DataTables reader and checks both the rows found by
 * key and the index lists filled beside them. Each Row call gives the column count and names only
 * the columns that matter, by index from 0. The two ways of access differ for a repeated key: the
 * lookup gives the last row, while the index keeps an entry for each row read.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "TableTestSupport.h"
#include "data/DataTables.h"

namespace {

using tabletest::Row;
using tabletest::TableTest;

struct LootInfoCase {
    const char* name;
    std::string cell;
    // No value means that the row must be rejected, which is different from an empty list of
    // triples.
    std::optional<std::vector<std::array<int, 3>>> info;  // none: the row fails
    friend void PrintTo(const LootInfoCase& c, std::ostream* os) { *os << c.name; }
};

class LootPreviews : public TableTest, public ::testing::WithParamInterface<LootInfoCase> {};

// A cell that cannot be read fails the whole row: the lookup returns null, the id does not enter
// the index and the log opens with the file's error line.
TEST_P(LootPreviews, AreTriplesJoinedByHash) {
    WriteTable("DataTable/C_BattleActiveMain", Row(30, {{0, "110001"}, {25, GetParam().cell}, {29, "null"}}));
    tables.ReadBattleActivityMainTable();
    const BattleActivityMainData* activity = DataTables::GetBattleActivityMainData(110001);
    if (!GetParam().info) {
        EXPECT_EQ(activity, nullptr);
        EXPECT_TRUE(BattleActivityMainData::BattleActivityMainIDs.empty());
        // Has to be an ASSERT, since the next line reads element 0.
        ASSERT_FALSE(log.errors.empty());
        EXPECT_EQ(log.errors[0], "The BattleActivityMain.txt file could not be read:");
        return;
    }
    ASSERT_NE(activity, nullptr);
    EXPECT_EQ(activity->m_LootInfo, *GetParam().info);
    // The text null in a string column is kept as it stands and does not become an empty string.
    EXPECT_EQ(activity->m_SliderName, "null");
}

using Info = std::vector<std::array<int, 3>>;
// The quotes around the first cell are part of the file text and are gone from the result. A
// trailing comma counts as one more, empty piece, so EmptyPiece fails although its first triple is
// good.
INSTANTIATE_TEST_SUITE_P(Cells, LootPreviews,
                         ::testing::Values(LootInfoCase{"Quoted", "\"90#2000001#0,21#3#2\"",
                                                        Info{{90, 2000001, 0}, {21, 3, 2}}},
                                           LootInfoCase{"Single", "1#500#1", Info{{1, 500, 1}}},
                                           LootInfoCase{"Empty", "", std::nullopt},
                                           LootInfoCase{"TwoParts", "90#2000001", std::nullopt},
                                           LootInfoCase{"EmptyPiece", "1#2#3,", std::nullopt},
                                           LootInfoCase{"NotANumber", "1#a#3", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

std::string LevelRow(const std::string& id, const std::string& map) {
    return Row(21, {{0, id}, {2, "UI/Activity/Level"}, {7, map}, {11, "12"}, {20, "1"}});
}

// The group is the level id divided by 1000: 101001 and 101002 go to 101. The row of activity 102
// stands between them, so grouping must not depend on neighbouring rows.
TEST_F(TableTest, ActivityLevelsGroupByActivityInFileOrder) {
    WriteTable("DataTable/C_BattleActiveInfo",
               LevelRow("101001", "5000") + LevelRow("102001", "6000") + LevelRow("101002", "5010"));
    tables.ReadBattleActivityInfoTable();
    // at() throws if the group is missing, where operator[] would quietly add an empty one.
    const auto& first = BattleActivityInfoData::BattleActivityInfoMap.at(101);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]->m_ID, 101001);
    EXPECT_EQ(first[1]->m_ID, 101002);
    ASSERT_EQ(BattleActivityInfoData::BattleActivityInfoMap.at(102).size(), 1u);
    const BattleActivityInfoData* level = DataTables::GetBattleActivityInfoData(101002);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->m_Pic, "UI/Activity/Level");
    EXPECT_EQ(level->m_MapID, 5010);
    EXPECT_EQ(level->m_BattleState, 12);
    EXPECT_EQ(level->m_Value2, 1);
}

// Each of the four tables repeats one key with a changed or equal row. The repeat is logged as an
// error but still taken: the lookup for level 101001 gives map 5001 from the later row, while its
// group lists two entries.
TEST_F(TableTest, RepeatedKeysAreListedAgainInTheActivityIndexes) {
    std::string main = Row(30, {{0, "1001"}, {25, "1#1#1"}});
    WriteTable("DataTable/C_BattleActiveMain", main + Row(30, {{0, "1002"}, {25, "1#1#1"}}) + main);
    WriteTable("DataTable/C_BattleActiveInfo", LevelRow("101001", "5000") + LevelRow("101001", "5001"));
    // Column 2 is the group in the shop index, so both rows with key 1 are listed under 7 and key
    // 2 stands alone under 8.
    WriteTable("DataTable/C_ActivityShop", Row(11, {{0, "1"}, {2, "7"}, {10, "50"}}) +
                                               Row(11, {{0, "2"}, {2, "8"}}) +
                                               Row(11, {{0, "1"}, {2, "7"}, {10, "60"}}));
    WriteTable("DataTable/C_TurretActivityInfo", Row(8, {{0, "1"}, {2, "110.5"}, {7, "999801"}}) +
                                                     Row(8, {{0, "2"}, {7, "999802"}}) +
                                                     Row(8, {{0, "1"}, {7, "999803"}}));
    tables.ReadBattleActivityMainTable();
    tables.ReadBattleActivityInfoTable();
    tables.ReadActivityShopTable();
    tables.ReadTurretActivityInfoTable();
    EXPECT_EQ(BattleActivityMainData::BattleActivityMainIDs, (std::vector<int>{1001, 1002, 1001}));
    EXPECT_EQ(BattleActivityInfoData::BattleActivityInfoMap.at(101).size(), 2u);
    EXPECT_EQ(DataTables::GetBattleActivityInfoData(101001)->m_MapID, 5001);
    EXPECT_EQ(ActivityShopData::ActivityShopMap.at(7).size(), 2u);
    EXPECT_EQ(ActivityShopData::ActivityShopMap.at(8).size(), 1u);
    EXPECT_EQ(DataTables::GetActivityShopData(1)->m_Chance, 60);
    EXPECT_EQ(TurretActivityInfoData::GiftLootList, (std::vector<int>{999801, 999802, 999803}));
    EXPECT_EQ(DataTables::GetTurretActivityInfoData(1)->m_GiftLootID, 999803);
    // Key 0 is in no row, and an unknown key gives null instead of a default row.
    EXPECT_EQ(DataTables::GetTurretActivityInfoData(0), nullptr);
    EXPECT_EQ(log.errors.size(), 4u);  // one repeated key per table
}

// Both percents have exact binary forms, so the comparison is strict; a reader that went through
// int would give 110 and 102.
TEST_F(TableTest, TurretStagePercentsKeepFractions) {
    WriteTable("DataTable/C_TurretActivityInfo", Row(8, {{0, "1"}, {2, "110.5"}, {3, "102.25"}, {6, "3"}}));
    tables.ReadTurretActivityInfoTable();
    const TurretActivityInfoData* stage = DataTables::GetTurretActivityInfoData(1);
    ASSERT_NE(stage, nullptr);
    EXPECT_DOUBLE_EQ(stage->m_HpPercent, 110.5);
    EXPECT_DOUBLE_EQ(stage->m_AttackPercent, 102.25);
    EXPECT_EQ(stage->m_GearLootID, 3);
}

}  // namespace
