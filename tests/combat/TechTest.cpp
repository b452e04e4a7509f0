/*
 * Checks how research levels become the bonus map. CreatTechAttMap clears Tech::TechAttMap to its
 * 45 keys, takes the row for each line's saved level and adds up to three type and value pairs
 * from it. Positive values of certain types also set TechSkillUnlock flags or open support
 * positions in the saved decks. The fixture replaces the table, the page lists and the save, which
 * are globals, and restores them afterwards.
 */
#include "combat/Tech.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/DataTables.h"
#include "profile/PlayerDataSave.h"

namespace {

using Att = Tech::AttEnum;

// A small research table and a profile holding the lines' levels.
class TechFixture : public ::testing::Test {
protected:
    void SetUp() override {
        savedTable = DataTables::TechTable;
        savedLists = TechData::GroupIDLists;
        DataTables::TechTable.emplace();
        TechData::GroupIDLists = {};
        savedSave = std::move(PlayerDataSave::Save);
        PlayerDataSave::Save = std::make_unique<PlayerDataSave::SaveData>();
        Tech::TechAttMap.clear();
        Tech::TechSkillUnlock = {false, false, false};
    }
    void TearDown() override {
        DataTables::TechTable = savedTable;
        TechData::GroupIDLists = savedLists;
        PlayerDataSave::Save = std::move(savedSave);
        Tech::TechAttMap.clear();
        Tech::TechSkillUnlock = {false, false, false};
    }
    void Row(int group, int level, int t1, double v1, int t2 = 0, double v2 = 0, int t3 = 0, double v3 = 0) {
        auto row = std::make_shared<TechData>();
        row->m_Id = group * 10000 + level;
        row->m_GroupID = group;
        row->m_LevelIndex = level;
        row->m_AttType1 = t1;
        row->m_Value1 = v1;
        row->m_AttType2 = t2;
        row->m_Value2 = v2;
        row->m_AttType3 = t3;
        row->m_Value3 = v3;
        (*DataTables::TechTable)[row->m_Id] = row;
        // The hundreds digit picks the page: 101 goes to list 0 and 302 to list 2. Groups below
        // 100 or beyond PageCount would index outside the array.
        auto& list = TechData::GroupIDLists[size_t(group / 100 - 1)];
        if (std::find(list.begin(), list.end(), group) == list.end()) list.push_back(group);
    }
    void Level(int group, int level) { PlayerDataSave::Save->techGroupLevels[group] = level; }

    std::optional<TableOf<TechData>> savedTable;
    std::array<std::vector<int>, TechData::PageCount> savedLists;
    std::unique_ptr<PlayerDataSave::SaveData> savedSave;
};

TEST_F(TechFixture, ResetWritesAll45KeysWithZeroAndClearsFlags) {
    Tech::TechAttMap[Att::TurretDamage] = 7;
    Tech::TechSkillUnlock = {true, true, true};
    Tech::ResetTechAttMap();
    ASSERT_EQ(Tech::TechAttMap.size(), 45u);
    for (Att a : Tech::AllAtts()) {
        // The key is asserted with count first, because operator[] would insert a missing key with
        // 0 and hide the gap.
        ASSERT_TRUE(Tech::TechAttMap.count(a)) << int(a);
        EXPECT_EQ(Tech::TechAttMap[a], 0.0) << int(a);
    }
    EXPECT_EQ(Tech::TechSkillUnlock, (std::array<bool, 3>{false, false, false}));
}

TEST_F(TechFixture, SumsOnlyTheCurrentLevelRowOfEachLineAcrossPages) {
    Row(101, 1, 109, 5);                 // level 1 of line 101: not researched that far
    Row(101, 2, 109, 10, 214, 3);        // the current level of line 101
    Row(201, 1, 109, 5, 0, 99, -1, 99);  // line 201 at level 1; types 0 and -1 are none
    Row(302, 10000, 317, 1);             // never read: line 302 sits at level 0
    Row(302, 0, 317, 50);                // id 3020000 exists but level 0 adds nothing
    Level(101, 2);
    Level(201, 1);
    Level(302, 0);
    Level(303, 4);  // a level without a row contributes nothing
    Tech::CreatTechAttMap(false);
    EXPECT_EQ(Tech::TechAttMap.size(), 45u);
    EXPECT_EQ(Tech::TechAttMap[Att::EnemyDropGoldAddPercent], 15.0);  // 10 (line 101) + 5 (line 201)
    EXPECT_EQ(Tech::TechAttMap[Att::TurretLevelDamageAddPercent], 3.0);
    EXPECT_EQ(Tech::TechAttMap[Att::TurretDamage], 0.0);
}

TEST_F(TechFixture, RebuildStartsFromScratch) {
    Row(101, 1, 110, 20);
    Level(101, 1);
    Tech::CreatTechAttMap(false);
    Tech::CreatTechAttMap(false);
    EXPECT_EQ(Tech::TechAttMap[Att::OfflineGoldAddPercent], 20.0);  // not 40
    // Dropping the line to level 0 must remove its 20, which works because a rebuild does not
    // start from the old sum.
    PlayerDataSave::Save->techGroupLevels[101] = 0;
    Tech::CreatTechAttMap(false);
    EXPECT_EQ(Tech::TechAttMap[Att::OfflineGoldAddPercent], 0.0);
}

TEST_F(TechFixture, PositiveValuesUnlockTheThreeBossSkills) {
    // Types 102, 201 and 301 each raise one flag. The values 1, 100 and 0.5 show that the size
    // does not matter as long as it is above 0.
    Row(101, 1, 102, 1);
    Row(201, 1, 201, 100);
    Row(301, 1, 301, 0.5);
    Level(101, 1);
    Level(201, 1);
    Level(301, 1);
    Tech::CreatTechAttMap(false);
    EXPECT_EQ(Tech::TechSkillUnlock, (std::array<bool, 3>{true, true, true}));
}

TEST_F(TechFixture, NegativeOrZeroValueLowersTotalButUnlocksAndOpensNothing) {
    PlayerDataSave::Save->deckInfos.resize(1);
    // The unlock check looks at each value as it is added, not at the total. Type 201 with 0 and
    // type 204 with -1 fail it, so flag 1 stays false and position 4 stays locked.
    Row(101, 1, 102, 4, 204, -1);
    Row(102, 1, 102, -6, 201, 0);
    Level(101, 1);
    Level(102, 1);
    Tech::CreatTechAttMap(false);
    EXPECT_EQ(Tech::TechAttMap[Att::RepairSkillContinuValue], -2.0);  // 4 - 6
    EXPECT_EQ(Tech::TechAttMap[Att::SupportPosOpenFlag2], -1.0);
    // Unlocked by the positive 4 of line 101 even though the sum ends negative.
    EXPECT_TRUE(Tech::TechSkillUnlock[0]);
    EXPECT_FALSE(Tech::TechSkillUnlock[1]);
    EXPECT_EQ(PlayerDataSave::Save->deckInfos[0].Deck_HeroIds[4], -1);
}

TEST_F(TechFixture, OpeningASupportSlotTurnsLockedIntoEmptyAndKeepsHeroes) {
    auto& decks = PlayerDataSave::Save->deckInfos;
    decks.resize(3);
    // Type 204 governs position 4 in each saved deck. Deck 0 turns -1 into 0, deck 1 keeps hero 7
    // and deck 2 is already open; positions 3 and 5 stay as they were.
    decks[0].Deck_HeroIds = {1, 2, 0, -1, -1, -1};
    decks[1].Deck_HeroIds = {1, 0, 0, 5, 7, -1};
    decks[2].Deck_HeroIds = {1, 0, 0, 0, 0, -1};
    Row(201, 1, 204, 1);
    Level(201, 1);
    Tech::CreatTechAttMap(false);
    EXPECT_EQ(decks[0].Deck_HeroIds, (std::array<int, 6>{1, 2, 0, -1, 0, -1}));
    EXPECT_EQ(decks[1].Deck_HeroIds, (std::array<int, 6>{1, 0, 0, 5, 7, -1}));
    EXPECT_EQ(decks[2].Deck_HeroIds, (std::array<int, 6>{1, 0, 0, 0, 0, -1}));
}

TEST_F(TechFixture, EachFlagOpensItsOwnSlot) {
    struct Case {
        int type;
        std::array<int, 6> expected;
    };
    const Case cases[] = {
        {203, {1, 0, 0, 0, -1, -1}},
        {204, {1, 0, 0, -1, 0, -1}},
        {205, {1, 0, 0, -1, -1, 0}},
    };
    for (const Case& c : cases) {
        // A fresh default deck has its three support positions locked, so a slot opened by the
        // previous case cannot leak into this one.
        PlayerDataSave::Save->deckInfos.assign(1, {});
        Tech::ResetTechAttMap();
        Tech::CheckTechAttType(c.type, 1);
        EXPECT_EQ(PlayerDataSave::Save->deckInfos[0].Deck_HeroIds, c.expected) << c.type;
    }
}

TEST_F(TechFixture, UnknownTypeAddsNoKey) {
    Tech::ResetTechAttMap();
    // Type 150 is not among the 45 keys and 0 means no attribute. Adding through operator[]
    // without a check would insert them and raise the size.
    Tech::CheckTechAttType(150, 5);
    Tech::CheckTechAttType(0, 5);
    EXPECT_EQ(Tech::TechAttMap.size(), 45u);
}

}  // namespace
