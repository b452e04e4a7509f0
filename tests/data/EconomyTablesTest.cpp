/*
 * Checks the loot, gift code, item, research, achievement and chest tables, above all the lists
 * and maps that some readers fill beside their main table. Those side indexes are static members
 * of the row types, and each treats repeated rows in its own way. A test writes a few rows, runs
 * one reader, and compares the lookups with the indexes in file order. The index checks rely on
 * the static lists holding nothing from an earlier read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableTestSupport.h"
#include "data/DataTables.h"

namespace {

using tabletest::Row;
using tabletest::TableTest;

// After the key and the group type in column 2 come ten triples of type, id and chance, starting
// at columns 3, 6, 9 and so on to 30. A negative type skips its own triple but doesn't end the
// row: the one at column 6 is left out while the one at column 9 is still read. Unused types are
// written as -1 because a cell left out of Row reads as 0, which is not negative.
TEST_F(TableTest, LootTriplesWithNegativeTypeAreLeftOut) {
    WriteTable("DataTable/C_RandomItemGroup", Row(33, {{0, "1"},
                                                       {2, "1"},
                                                       {3, "90"},
                                                       {4, "2000001"},
                                                       {5, "50"},
                                                       {6, "-1"},
                                                       {9, "1"},
                                                       {10, "5"},
                                                       {11, "10"},
                                                       {12, "-1"},
                                                       {15, "-1"},
                                                       {18, "-1"},
                                                       {21, "-1"},
                                                       {24, "-1"},
                                                       {27, "-1"},
                                                       {30, "-1"}}));
    tables.ReadLootRandomTable();
    const LootRandomData* loot = DataTables::GetLootRandomData(1);
    ASSERT_NE(loot, nullptr);
    EXPECT_EQ(loot->m_GroupType, 1);
    // The kept triples are packed together, so element 1 comes from the third triple and an index
    // doesn't tell the column.
    ASSERT_EQ(loot->lootElements.size(), 2u);
    EXPECT_EQ(loot->lootElements[0].Type, 90);
    EXPECT_EQ(loot->lootElements[0].ID, 2000001);
    EXPECT_EQ(loot->lootElements[0].Chance, 50);
    EXPECT_EQ(loot->lootElements[1].Type, 1);
    EXPECT_EQ(loot->lootElements[1].ID, 5);
    EXPECT_EQ(loot->lootElements[1].Chance, 10);
}

// The dictionary is keyed by the code text in column 2, and its first row wins, the opposite of a
// repeated key in a main table. Upper and lower case make different codes.
TEST_F(TableTest, FirstRowOfAGiftCodeWins) {
    WriteTable("DataTable/C_GiftCode", Row(7, {{0, "1"}, {2, "HELLO"}, {3, "1"}}) +
                                           Row(7, {{0, "2"}, {2, "HELLO"}}) +
                                           Row(7, {{0, "3"}, {2, "hello"}}));
    tables.ReadGiftCodeTable();
    ASSERT_EQ(GiftCodeData::GiftCodeDictionary.size(), 2u);
    EXPECT_EQ(GiftCodeData::GiftCodeDictionary.at("HELLO")->m_Id, 1);
    EXPECT_EQ(GiftCodeData::GiftCodeDictionary.at("hello")->m_Id, 3);
    // Losing in the dictionary doesn't remove a row from the table: id 2 can still be looked up.
    EXPECT_NE(DataTables::GetGiftCodeData(1), nullptr);
    EXPECT_NE(DataTables::GetGiftCodeData(2), nullptr);
}

// ItemList holds each key once, at the place where it first appeared, while the table keeps the
// values of the later row. Key 7 therefore stays first in the list but has name 3.
TEST_F(TableTest, ItemListSkipsRepeatedKeys) {
    WriteTable("DataTable/C_Item", Row(11, {{0, "7"}, {2, "1"}}) + Row(11, {{0, "3"}, {2, "2"}}) +
                                       Row(11, {{0, "7"}, {2, "3"}, {4, "UI/Icon/Item/Key"}}));
    tables.ReadItemTable();
    EXPECT_EQ(ItemData::ItemList, (std::vector<int>{7, 3}));
    ASSERT_NE(DataTables::GetItemData(7), nullptr);
    EXPECT_EQ(DataTables::GetItemData(7)->m_Name, 3);
    EXPECT_EQ(DataTables::GetItemData(7)->m_Icon, "UI/Icon/Item/Key");
    EXPECT_EQ(DataTables::GetItemData(-3), nullptr);
}

// Column 8 feeds m_Value1 and column 22, the last one, feeds m_ADCD; the tests vary the other
// three cells.
std::string TechRow(const std::string& id, const std::string& group, const std::string& level) {
    return Row(23, {{0, id}, {2, group}, {3, level}, {8, "1.5"}, {22, "60"}});
}

// The results fit a page taken from the millions of the id: 1020001 goes to list 0 and 2010001 to
// list 1. Group 101 has two rows but is listed once.
TEST_F(TableTest, ResearchLinesAreListedByPage) {
    WriteTable("DataTable/C_Tech", TechRow("1010001", "101", "1") + TechRow("1010002", "101", "2") +
                                       TechRow("2010001", "201", "1") + TechRow("1020001", "102", "1"));
    tables.ReadTechTable();
    EXPECT_EQ(TechData::GroupIDLists[0], (std::vector<int>{101, 102}));
    EXPECT_EQ(TechData::GroupIDLists[1], (std::vector<int>{201}));
    EXPECT_TRUE(TechData::GroupIDLists[2].empty());
    ASSERT_NE(DataTables::GetTechData(1010002), nullptr);
    EXPECT_DOUBLE_EQ(DataTables::GetTechData(1010002)->m_Value1, 1.5);
    EXPECT_EQ(DataTables::GetTechData(1010002)->m_ADCD, 60);
}

// The parameter is the id cell of a row whose id belongs to none of the three pages.
class ResearchIdsOffThePages : public TableTest, public ::testing::WithParamInterface<const char*> {};

// The group stays 401 in every case, so the id is what varies. The row for page 3 comes after the
// bad one and must reach neither the table nor its list.
TEST_P(ResearchIdsOffThePages, StopTheTable) {
    WriteTable("DataTable/C_Tech", TechRow("1010001", "101", "1") + TechRow(GetParam(), "401", "1") +
                                       TechRow("3010001", "301", "1"));
    tables.ReadTechTable();
    EXPECT_NE(DataTables::GetTechData(1010001), nullptr);
    EXPECT_EQ(DataTables::GetTechData(3010001), nullptr);
    EXPECT_TRUE(TechData::GroupIDLists[2].empty());
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_EQ(log.errors[0], "The Tech.txt file could not be read:");
}

// 999999 lies just below the first page and 4010001 is past the third. -1010001 must not be taken
// for page 1 by dropping its sign.
INSTANTIATE_TEST_SUITE_P(Ids, ResearchIdsOffThePages,
                         ::testing::Values("999999", "4010001", "-1010001", "0"));

std::string AchievmentRow(const std::string& id, const std::string& group, const std::string& level,
                          const std::string& type, const std::string& index) {
    // Column 12 feeds m_Need and column 14 feeds m_Index, which also goes into NormalSortList.
    return Row(15, {{0, id}, {2, group}, {3, level}, {5, type}, {12, "10.5"}, {14, index}});
}

// Type 1 rows put their id in RandomIDList; types 0 and 2 feed the two normal lists, which run in
// parallel, so group 5 pairs with 40 and group 6 with 7. MaxLevelMap covers both kinds and keeps
// the highest level, not the last: group 6 stays at 3 although its level 1 row comes later.
TEST_F(TableTest, AchievmentLinesFeedTheirIndexes) {
    WriteTable("DataTable/C_Achievment",
               AchievmentRow("5001", "5", "1", "0", "40") + AchievmentRow("5002", "5", "2", "0", "40") +
                   AchievmentRow("5003", "5", "3", "0", "40") + AchievmentRow("9001", "9", "1", "1", "0") +
                   AchievmentRow("6003", "6", "3", "2", "7") + AchievmentRow("6001", "6", "1", "2", "7"));
    tables.ReadAchievmentTable();
    EXPECT_EQ(AchievmentData::RandomIDList, (std::vector<int>{9001}));
    EXPECT_EQ(AchievmentData::NormalGroupIDList, (std::vector<int>{5, 6}));
    EXPECT_EQ(AchievmentData::NormalSortList, (std::vector<int>{40, 7}));
    EXPECT_EQ(AchievmentData::MaxLevelMap, (std::map<int, int>{{5, 3}, {6, 3}, {9, 1}}));
    EXPECT_DOUBLE_EQ(DataTables::GetAchievmentData(5002)->m_Need, 10.5);
}

// The normal lists don't filter repeats, unlike ItemList: the same level 1 row twice gives group 5
// twice. Three levels of one group gave a single entry above, so it is the level 1 row that adds
// it.
TEST_F(TableTest, RepeatedAchievmentStillFeedsTheIndexes) {
    WriteTable("DataTable/C_Achievment",
               AchievmentRow("5001", "5", "1", "0", "40") + AchievmentRow("5001", "5", "1", "0", "41"));
    tables.ReadAchievmentTable();
    EXPECT_EQ(AchievmentData::NormalGroupIDList, (std::vector<int>{5, 5}));
    EXPECT_EQ(AchievmentData::NormalSortList, (std::vector<int>{40, 41}));
    // The table keeps the later row, while the sort list still holds both 40 and 41.
    EXPECT_EQ(DataTables::GetAchievmentData(5001)->m_Index, 41);
}

// Every value is different, so two swapped columns would show. Column 1 is a note that no field
// here receives.
TEST_F(TableTest, ChestColumnsLandInTheirFields) {
    WriteTable("DataTable/C_Chest", "2\tnote\t9002\tUI/Icon/Chest/Gold\t100002\t100003\r\n");
    tables.ReadChestTable();
    const ChestData* chest = DataTables::GetChestData(2);
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->m_Name, 9002);
    EXPECT_EQ(chest->m_Icon, "UI/Icon/Chest/Gold");
    EXPECT_EQ(chest->m_BaseLootGroupID, 100002);
    EXPECT_EQ(chest->m_AdditionnalLootGroupID, 100003);
}

}  // namespace
