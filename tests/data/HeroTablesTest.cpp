/*
 * Writes small hero tables under their resource names, runs the matching reader and checks which
 * column ends up in which field. Every test goes the same way: WriteTable, then a Read call on the
 * fixture's tables, then a lookup by key through the static getters of DataTables. A row is given
 * as its width plus pairs of zero-based column and text, so the numbers in the row literals are
 * column positions. Pointers from the getters are checked for null with ASSERT before their fields
 * are read, so a row that failed to load ends one test instead of crashing the run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableTestSupport.h"
#include "data/DataTables.h"

namespace {

using tabletest::Row;
using tabletest::TableTest;

TEST_F(TableTest, HeroIdsKeepFirstPlacesAndTheTableTheLaterRow) {
    // Key 101 comes twice, with 1 and then 3 in column 2, and 102 stands between them. That makes
    // the position in the id list and the row that wins in the table separately visible.
    WriteTable("DataTable/C_Hero", Row(24, {{0, "101"}, {2, "1"}}) + Row(24, {{0, "102"}, {2, "2"}}) +
                                       Row(24, {{0, "101"}, {2, "3"}}));
    tables.ReadHeroTable();
    // The repeated key is neither appended again nor moved to the end, although its row replaces
    // the earlier one in the lookup below.
    EXPECT_EQ(HeroData::HeroIDs, (std::vector<int>{101, 102}));
    ASSERT_NE(DataTables::GetHeroData(101), nullptr);
    EXPECT_EQ(DataTables::GetHeroData(101)->m_Name, 3);
    // Comparing the whole list also proves that the duplicate is reported once and that nothing
    // else was logged.
    EXPECT_EQ(log.errors, std::vector<std::string>{"DataTable/C_Hero already has a key = 101"});
}

TEST_F(TableTest, HeroSkillsAndValuesLandInTheirFields) {
    // Columns 17 to 20 form SkillList, with 16 and 21 as separate skills on either side. Columns
    // 18 and 19 are left out on purpose, so the list must keep its four places and read 0 for
    // them.
    WriteTable("DataTable/C_Hero", Row(24, {{0, "1"},
                                            {7, "12.5"},
                                            {10, "1,000"},
                                            {16, "10103"},
                                            {17, "10101"},
                                            {20, "10104"},
                                            {21, "10105"},
                                            {22, "Voice_Hero1"},
                                            {23, "2"}}));
    tables.ReadHeroTable();
    const HeroData* h = DataTables::GetHeroData(1);
    ASSERT_NE(h, nullptr);
    EXPECT_DOUBLE_EQ(h->m_BaseAttack, 12.5);
    // The cell holds "1,000": the comma is a group separator and must not end the number at 1.
    EXPECT_DOUBLE_EQ(h->m_BaseOfflineGold, 1000);
    EXPECT_EQ(h->m_BaseSkill, 10103);
    EXPECT_EQ(h->SkillList, (std::vector<int>{10101, 0, 0, 10104}));
    EXPECT_EQ(h->m_StarSkill, 10105);
    EXPECT_EQ(h->m_VoiceSelect, "Voice_Hero1");
    EXPECT_EQ(h->m_UnlockLevel, 2);
}

TEST_F(TableTest, HeroItemHasTwelveStepsOfFourCells) {
    // Step i takes four cells from column 7 + 4 * i, in the order Num, GoldCost, Type, AttValue.
    // Step 0 is columns 7 to 10, and step 11 is columns 51 to 54, the end of the 55-column row.
    WriteTable("DataTable/C_Hero_Item", Row(55, {{0, "10203"},
                                                 {5, "102"},
                                                 {7, "2"},
                                                 {8, "1.5"},
                                                 {9, "1"},
                                                 {10, "5"},
                                                 {51, "9"},
                                                 {52, "2.5"},
                                                 {53, "1"},
                                                 {54, "12.5"}}));
    tables.ReadHeroItemTable();
    const HeroItemData* item = DataTables::GetHeroItemData(10203);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_UserID, 102);
    // This has to be an ASSERT, because the lines below index up to element 11.
    ASSERT_EQ(item->AddAttList.size(), 12u);
    EXPECT_EQ(item->AddAttList[0].Num, 2);
    EXPECT_DOUBLE_EQ(item->AddAttList[0].GoldCost, 1.5);
    EXPECT_EQ(item->AddAttList[0].Type, 1);
    EXPECT_DOUBLE_EQ(item->AddAttList[0].AttValue, 5);
    // Step 5 would start at column 27, which the row does not set. Such a step still gets an entry
    // with zeros, so later steps keep their index.
    EXPECT_EQ(item->AddAttList[5].Num, 0);
    EXPECT_EQ(item->AddAttList[11].Num, 9);
    EXPECT_DOUBLE_EQ(item->AddAttList[11].GoldCost, 2.5);
    EXPECT_DOUBLE_EQ(item->AddAttList[11].AttValue, 12.5);
}

TEST_F(TableTest, LevelAndRankListsKeepRarityOrder) {
    WriteTable("DataTable/C_HeroLevel",
               Row(13, {{0, "50"}, {6, "0"}, {7, "10"}, {8, "20"}, {9, "30.5"}, {10, "7"}, {12, "900"}}));
    // Each list covers four neighbouring columns: 2 to 5, 6 to 9 and 12 to 15. Mostly the first
    // and last cells are filled, so a range that is off by one column would lose a value or show
    // it in the wrong place.
    WriteTable("DataTable/C_RankInfo", Row(21, {{0, "2"},
                                                {2, "10"},
                                                {5, "40"},
                                                {6, "5"},
                                                {9, "35"},
                                                {11, "15"},
                                                {12, "0"},
                                                {15, "4000"},
                                                {20, "3"}}));
    tables.ReadHeroLevelTable();
    tables.ReadRankInfoTable();
    const HeroLevelData* level = DataTables::GetHeroLevelData(50);
    ASSERT_NE(level, nullptr);
    // Columns 6 to 9 in column order; 30.5 shows that the costs keep their fraction.
    EXPECT_EQ(level->GoldCostList, (std::vector<double>{0, 10, 20, 30.5}));
    EXPECT_DOUBLE_EQ(level->m_GoldDrop, 7);
    EXPECT_DOUBLE_EQ(level->m_EnemyHp, 900);
    const RankInfoData* rank = DataTables::GetRankInfoData(2);
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(rank->CardNumList_Hero, (std::vector<int>{10, 0, 0, 40}));
    EXPECT_EQ(rank->CardNumList_Weapon, (std::vector<int>{5, 0, 0, 35}));
    EXPECT_EQ(rank->m_WeaponCard_Add, 15);
    EXPECT_EQ(rank->StarGoldList_Hero, (std::vector<double>{0, 0, 0, 4000}));
    EXPECT_EQ(rank->m_TurretRank_Cost, 3);
}

TEST_F(TableTest, HeroSkillAndBuffColumnsLandInTheirFields) {
    // Level i has its three values at columns 15 + 3 * i to 17 + 3 * i. Columns 18 to 20 are
    // therefore level index 1, and column 29 is the third value of index 4.
    WriteTable("DataTable/C_Hero_Skill", Row(30, {{0, "10101"},
                                                  {7, "2"},
                                                  {10, "3"},
                                                  {14, "9"},
                                                  {15, "0.5"},
                                                  {18, "1"},
                                                  {19, "2"},
                                                  {20, "3"},
                                                  {29, "15"}}));
    WriteTable("DataTable/C_Hero_Buff", Row(26, {{0, "100103"},
                                                 {2, "null"},
                                                 {9, "990"},
                                                 {13, "0.25"},
                                                 {21, "9"},
                                                 {22, "MapPrefab/HeroEffect/HeroYellowBuff"},
                                                 {25, "2"}}));
    tables.ReadHeroSkillTable();
    tables.ReadHeroBuffTable();
    const HeroSkillData* skill = DataTables::GetHeroSkillData(10101);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->m_Type, 2);
    EXPECT_EQ(skill->m_TypeValue3, 3);
    EXPECT_EQ(skill->m_ConditionValue3, 9);
    ASSERT_EQ(skill->LevelValueList.size(), 5u);
    // 0.5 and the whole numbers are exact in a float, so the arrays can be compared with plain
    // equality.
    EXPECT_EQ(skill->LevelValueList[0], (std::array<float, 3>{0.5f, 0, 0}));
    EXPECT_EQ(skill->LevelValueList[1], (std::array<float, 3>{1, 2, 3}));
    EXPECT_EQ(skill->LevelValueList[4], (std::array<float, 3>{0, 0, 15}));
    const HeroBuffData* buff = DataTables::GetHeroBuffData(100103);
    ASSERT_NE(buff, nullptr);
    // The word "null" in a text cell stays as text; it is not turned into an empty string.
    EXPECT_EQ(buff->m_IsShow, "null");
    EXPECT_FLOAT_EQ(buff->m_ActiveTime, 990);
    EXPECT_FLOAT_EQ(buff->m_Value1, 0.25f);
    // Value 1 is read from column 13 and value 9 from column 21, eight columns further on.
    EXPECT_FLOAT_EQ(buff->m_Value9, 9);
    EXPECT_EQ(buff->m_LoopEffectPath, "MapPrefab/HeroEffect/HeroYellowBuff");
    EXPECT_EQ(buff->m_CheckType, 2);
}

TEST_F(TableTest, TeamLevelRewardsLandInTheirFields) {
    WriteTable("DataTable/C_TeamLevel",
               Row(10, {{0, "1"}, {2, "1"}, {3, "100"}, {9, "4"}}) + Row(10, {{0, "2"}}));
    tables.ReadTeamLevelTable();
    ASSERT_NE(DataTables::GetTeamLevelData(1), nullptr);
    EXPECT_EQ(DataTables::GetTeamLevelData(1)->m_Award1Value, 100);
    EXPECT_EQ(DataTables::GetTeamLevelData(1)->m_Award4Value, 4);
    // The second row has nothing but its key and is still stored, while a key that was never
    // written gives null.
    EXPECT_NE(DataTables::GetTeamLevelData(2), nullptr);
    EXPECT_EQ(DataTables::GetTeamLevelData(3), nullptr);
}

}  // namespace
