/*
 * Rolls loot tables, turns their elements into entries, grants the result and spawns pickups, and
 * checks each stage against numbers worked out by hand. LootManagerTest loads the table text and
 * only records grants, EnemyLootFixture adds a hook that collects spawned pickups, and
 * LootForwardTest lets grants pass through a DataManager into a profile. The code under test keeps
 * its lists, hooks, tables and save in statics, so the fixtures reset them before and after a
 * test. A fixture's SetUp has to finish before a roll, and the unlock lists must be rebuilt
 * whenever a test depends on the team level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ProfileOpsTestSupport.h"
#include "battle/BattleManager.h"
#include "combat/AttClass.h"
#include "combat/HeroAttInfo.h"
#include "combat/HeroSkillBuff.h"
#include "combat/HeroTeamAtt.h"
#include "combat/Tech.h"
#include "data/DataTables.h"
#include "data/HeroBuffData.h"
#include "data/IOHelper.h"
#include "enemies/EnemyController.h"
#include "enemies/MBTController.h"
#include "engine/core/Random.h"
#include "engine/resource/Resources.h"
#include "profile/DataManager.h"
#include "profile/LootGrantSeam.h"
#include "profile/LootManager.h"
#include "profile/PlayerDataSave.h"
#include "shop/OfflineLootTime.h"

namespace {

using LootType = LootManager::LootType;
using Entry = LootManager::LootItemInfo;
using Card = LootManager::CardInfo;
using Grant = LootGrantSeam::Grant;
using Op = LootGrantSeam::Op;

// Loot tables come from the fixture file through the table reader; the few hero, weapon, map and
// level rows the grants read are set up in code. Heroes: 1 (quality 0, 3 cards), 2 (quality 1, no
// card), 3 (quality 1, 2 cards), 4 (quality 7); idle map 5 has enemy level 7, whose gold drop is 200.
class LootManagerTest : public ::testing::Test {
protected:
    // No hero block, buffs, research, team totals or offline-loot time.
    static void ResetBattleReadings() {
        // Runs in SetUp and again in TearDown, because these readings are shared statics: a
        // research percentage or offline time left over from one test would change the gold or the
        // rolled table of the next.
        AttClass::ResetStatics();
        BattleManager::ResetStatics();
        Tech::TechAttMap.clear();
        HeroTeamAtt::TotalHeroAtt.reset();
        OfflineLootTime::OfflineTime = 0;
    }
    // The order matters: statics are cleared first, then the resource root is moved to a private
    // directory, then the table file is written and read, and last the rows and the save that the
    // grants look up are built.
    void SetUp() override {
        DataTables::UnloadAll();
        LootManager::ResetStatics();
        LootGrantSeam::ResetStatics();
        ResetBattleReadings();
        LootGrantSeam::ForwardToProfile = false;  // grants are only recorded here
        // A fixed seed before each test keeps its draws independent of which tests ran earlier, so
        // the statistical checks do not change with test order or filtering.
        engine::Random::InitState(20261227);
        savedRoots_ = engine::Resources::Roots();
        // Each test gets a directory of its own, named after the running test. The name of a
        // parameterized test holds a slash, as in MatchesTheChances/Independent25And75, so the
        // path can be one level deeper; create_directories makes all levels.
        root_ = std::filesystem::temp_directory_path() / "ld_loot_tests" /
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Clears what an aborted earlier run may have left, so the reader sees just the table
        // written below.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "DataTable");
        engine::Resources::SetRoots({root_});

        std::ifstream in(std::string(LD_TEST_CONTENT_DIR) + "/profile/loot/C_RandomItemGroup.tsv",
                         std::ios::binary);
        std::stringstream plain;
        plain << in.rdbuf();
        // A missing file ends here too, since nothing is copied into the stream. A fatal failure
        // in SetUp makes GoogleTest skip the test body, so no roll runs against an absent table.
        ASSERT_FALSE(plain.str().empty());
        // The fixture text is kept plain and encrypted here, so the table passes through the same
        // reader as a game table. The stream is a temporary: it is destroyed at the end of this
        // statement, which flushes and closes the file before the next line reads it.
        std::ofstream(root_ / "DataTable/C_RandomItemGroup.txt", std::ios::binary)
            << IOHelper::EncryptTableText(plain.str());
        tables_.ReadLootRandomTable();

        DataTables::HeroTable.emplace();
        // The arguments are id, quality and unlock level. At team level 3 heroes 1, 2 and 4 are
        // unlocked and hero 3, at level 5, is not; of the weapons below, 101 and 102 are unlocked
        // and 103, at level 9, is not.
        AddHero(1, 0, 1);
        AddHero(2, 1, 3);
        AddHero(3, 1, 5);
        AddHero(4, 7, 1);
        DataTables::WeaponTable.emplace();
        AddWeapon(101, 2, 1);
        AddWeapon(102, 2, 2);
        AddWeapon(103, 3, 9);
        DataTables::IdleMapTable.emplace();
        auto map = std::make_shared<IdleMapData>();
        // Gold percentages are resolved through a chain: idle map 5 names enemy level 7, and the
        // level row 7 gives 200 gold. With either row missing there is no base gold to take a
        // percentage of.
        map->m_EnemyLevel = 7;
        (*DataTables::IdleMapTable)[5] = map;
        DataTables::HeroLevelTable.emplace();
        auto level = std::make_shared<HeroLevelData>();
        level->m_Level = 7;
        level->m_GoldDrop = 200;
        (*DataTables::HeroLevelTable)[7] = level;

        // The save that was in place is moved aside and handed back in TearDown, so the tests work
        // on a fresh SaveData of their own.
        savedSave_ = std::move(PlayerDataSave::Save);
        PlayerDataSave::Save = std::make_unique<PlayerDataSave::SaveData>();
        // The save stores the map id less IdleIDFix, so the fix is subtracted here to make the
        // current map come out as 5. Tests that switch maps do the same sum.
        PlayerDataSave::Save->IdleMapID = 5 - PlayerDataSave::IdleIDFix;
        PlayerDataSave::Save->TeamLevel = 3;
        SetHeroCards(1, 3);
        // Hero 2 has a record but no card, so it can be unlocked without being owned. The draws of
        // equipment and of cards treat it differently for that reason.
        SetHeroCards(2, 0);
        SetHeroCards(3, 2);
    }
    // The resource roots are restored before the directory is deleted, so the engine is not left
    // pointing at a path that no longer exists.
    void TearDown() override {
        PlayerDataSave::Save = std::move(savedSave_);
        LootManager::ResetStatics();
        LootGrantSeam::ResetStatics();
        ResetBattleReadings();
        DataTables::UnloadAll();
        engine::Resources::SetRoots(savedRoots_);
        std::filesystem::remove_all(root_);
    }

    // Fills the row and the id list together, since the code under test works with both. HeroTable
    // must have been emplaced before the call, as the optional is dereferenced here.
    static void AddHero(int id, int quality, int unlockLevel) {
        auto hero = std::make_shared<HeroData>();
        hero->m_Id = id;
        hero->m_Quality = quality;
        hero->m_UnlockLevel = unlockLevel;
        (*DataTables::HeroTable)[id] = hero;
        HeroData::HeroIDs.push_back(id);
    }
    static void AddWeapon(int id, int quality, int unlockLevel) {
        auto weapon = std::make_shared<WeaponData>();
        weapon->m_ID = id;
        weapon->m_Quality = quality;
        weapon->m_UnlockLevel = unlockLevel;
        (*DataTables::WeaponTable)[id] = weapon;
        WeaponData::WeaponIDs.push_back(id);
    }
    // Replaces the whole record rather than adding to it: the other fields go back to what the
    // HeroInfo constructor gives.
    static void SetHeroCards(int id, int cards) {
        PlayerDataSave::HeroInfo info(id);
        info.CardNum = cards;
        PlayerDataSave::Save->HeroInfos[id] = info;
    }
    static void SetWeaponCards(int id, int cards) {
        PlayerDataSave::WeaponInfo info(id);
        info.CardNum = cards;
        PlayerDataSave::Save->WeaponInfos[id] = info;
    }
    // GetLootList appends to the shared list, so it is cleared first; otherwise every call would
    // return the earlier rolls as well. The list is returned by value, so a later roll cannot
    // change a result already taken.
    static std::vector<Entry> Roll(int lootId) {
        LootManager::lootItemInfos.clear();
        LootManager::GetLootList(lootId);
        return LootManager::lootItemInfos;
    }

    DataTables tables_;
    std::filesystem::path root_;
    std::vector<std::filesystem::path> savedRoots_;
    std::unique_ptr<PlayerDataSave::SaveData> savedSave_;
};

// ---- Rolling tables ----

TEST_F(LootManagerTest, SureAndImpossibleChancesAndEmptyTables) {
    // Chance 10000 always wins and 0 never does.
    for (int i = 0; i < 200; ++i) EXPECT_EQ(Roll(10), (std::vector<Entry>{{LootType::Diamond, 7}}));
    // A weighted table whose weights are all 0, a group type other than 0 or 1, a missing table
    // and ids of 0 or below roll nothing.
    for (int id : {12, 40, 999, 0, -3}) EXPECT_TRUE(Roll(id).empty()) << id;
}

// Draw counts over many rolls against the table's chances: within five standard deviations.
struct DistributionCase {
    // Becomes the last part of the test name through the lambda of the suite below. GoogleTest
    // accepts letters, digits and underscores there, and the names must differ within one suite.
    const char* name;
    int lootId;
    std::vector<double> expectedShare;  // of entry values 1, 2, 3 per roll
};
// GoogleTest finds this overload by argument lookup and prints the case name in a failure message
// instead of the raw bytes of the struct.
void PrintTo(const DistributionCase& c, std::ostream* os) {
    *os << c.name;
}

// Uses WithParamInterface and not TestWithParam, because the fixture already derives from
// testing::Test and a second Test base would make the class ambiguous.
class LootDistributionTest : public LootManagerTest,
                             public ::testing::WithParamInterface<DistributionCase> {};

// Each count is treated as binomial. For a share of 0.25 the expected count is 5000 and the
// deviation is sqrt(20000 * 0.25 * 0.75), about 61, so the count may be off by about 307. For a
// share of 0 the deviation is 0 and the extra 0.5 is all that is left, which forces the count to
// be exactly 0.
TEST_P(LootDistributionTest, MatchesTheChances) {
    const DistributionCase& c = GetParam();
    constexpr int Draws = 20000;
    std::vector<int> counts(c.expectedShare.size(), 0);
    // Entry value 1 goes to index 0. The checked access throws for a value outside the expected
    // ones, so an entry the case did not foresee fails the test instead of being missed.
    for (int i = 0; i < Draws; ++i)
        for (const Entry& e : Roll(c.lootId)) ++counts.at(size_t(e.Value - 1));
    for (size_t k = 0; k < counts.size(); ++k) {
        const double p = c.expectedShare[k];
        const double sd = std::sqrt(Draws * p * (1 - p));
        EXPECT_NEAR(counts[k], Draws * p, 5 * sd + 0.5) << "value " << k + 1;
    }
}

// Shares of an independent table need not add up to 1. With 25 % and 75 % a roll gives both
// entries in 0.25 * 0.75 = 18.75 % of cases and none in another 18.75 %, whereas the shares of a
// weighted table do add up to 1.
INSTANTIATE_TEST_SUITE_P(Tables, LootDistributionTest,
                         ::testing::Values(
                             // Independent: 25 % and 75 %, each element drawn on its own.
                             DistributionCase{"Independent25And75", 20, {0.25, 0.75}},
                             // Weighted 10 : 20 : 70, exactly one pick per roll.
                             DistributionCase{"Weighted10_20_70", 21, {0.10, 0.20, 0.70}},
                             // Weighted 1 : 0 : 3: the zero-weight element is never picked.
                             DistributionCase{"Weighted1_0_3", 11, {0.25, 0.0, 0.75}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The distribution test looks at totals only, where an empty roll and a double roll could cancel
// out. This one fixes the size of every single roll.
TEST_F(LootManagerTest, WeightedTableGivesExactlyOneEntry) {
    for (int i = 0; i < 500; ++i) ASSERT_EQ(Roll(21).size(), 1u);
}

// The vectors are compared in order, so the entries of group 55 must stand between the two Spirit
// entries and not after them.
TEST_F(LootManagerTest, NestedGroupIsRolledInPlace) {
    // Table 50: Spirit 1, group 55 (Diamond 100, DiamondRed 200), Spirit 3.
    EXPECT_EQ(Roll(50), (std::vector<Entry>{{LootType::Spirit, 1},
                                            {LootType::Diamond, 100},
                                            {LootType::DiamondRed, 200},
                                            {LootType::Spirit, 3}}));
}

TEST_F(LootManagerTest, SelfReferencingGroupStopsAtTheDepthLimit) {
    // Table 60 gives a diamond and rolls itself again: the outer roll and every nesting level up to
    // the limit each give one diamond, then the chain is cut.
    const std::vector<Entry> entries = Roll(60);
    EXPECT_EQ(entries.size(), size_t(LootManager::MaxGroupDepth + 1));
    for (const Entry& e : entries) EXPECT_EQ(e, (Entry{LootType::Diamond, 1}));
}

// The Gold entry plays the part of loot collected before the call. Appending is what lets several
// rolls add to one list, and it leaves clearing the list to the caller.
TEST_F(LootManagerTest, GetLootListAppendsToTheCallersList) {
    LootManager::lootItemInfos = {{LootType::Gold, 9}};
    LootManager::GetLootList(10);
    EXPECT_EQ(LootManager::lootItemInfos, (std::vector<Entry>{{LootType::Gold, 9}, {LootType::Diamond, 7}}));
}

// ---- Elements to entries ----

struct ElementCase {
    const char* name;
    LootType type;
    // What this number means depends on the type: an amount for Gold, the item id times 1000000
    // plus a count for Item, and for cards and equipment either a fixed id or a code for a draw.
    int id;
    // Empty when the element is dropped without leaving an entry.
    std::vector<Entry> expected;
};
void PrintTo(const ElementCase& c, std::ostream* os) {
    *os << c.name;
}

class LootElementTest : public LootManagerTest, public ::testing::WithParamInterface<ElementCase> {};

TEST_P(LootElementTest, BecomesTheEntry) {
    const ElementCase& c = GetParam();
    // Marks of new equipment are the chance row plus 10, so the row a case uses shows in the value.
    LootGrantSeam::CreatNewHeroItemInfo = [](int row) { return 10 + row; };
    // The cases that draw a card read the unlock lists, so these have to be built from the
    // fixture's team level 3 before the element is added.
    LootManager::CreatUnlockList();
    LootManager::lootItemInfos.clear();
    LootManager::AddElementToLootInfos(c.type, c.id);
    EXPECT_EQ(LootManager::lootItemInfos, c.expected);
}

// An equipment entry is packed as hero * 10000 + slot * 100 + mark. Item 304 is hero 3, slot 4,
// and with mark 10 gives 30410. In 9203007 the item is 203 and the row 7, so the mark is 17 and
// the entry 20317. In 14010012 the item is 401 and the mark 12, which gives 40112. For cards,
// 99901 is a uniform draw in quality 1.
INSTANTIATE_TEST_SUITE_P(
    Elements, LootElementTest,
    ::testing::Values(
        ElementCase{"GoldAsItStands", LootType::Gold, 150, {{LootType::Gold, 150}}},
        ElementCase{"ItemAsItStands", LootType::Item, 201000003, {{LootType::Item, 201000003}}},
        ElementCase{"ChestAsItStands", LootType::Chest, 4, {{LootType::Chest, 4}}},
        ElementCase{"FixedHeroCard", LootType::HeroCard, 3, {{LootType::HeroCard, 3}}},
        // Unlocked at team level 3 with quality 1: hero 2 only.
        ElementCase{"UniformHeroOfQuality1", LootType::HeroCard, 99901, {{LootType::HeroCard, 2}}},
        ElementCase{"UniformHeroOfEmptyQuality", LootType::HeroCard, 99903, {}},
        ElementCase{"CardIdBetweenRanges", LootType::HeroCard, 100000, {}},
        ElementCase{"CardIdAboveRanges", LootType::WeaponCard, 999904, {}},
        // Equipment item 304: hero 3, slot 4, a mark of row 0.
        ElementCase{"EquipItem", LootType::HeroEquip, 304, {{LootType::HeroEquip, 30410}}},
        // 9000000 + item 203 * 1000 + row 7.
        ElementCase{"EquipItemWithRow", LootType::HeroEquip, 9203007, {{LootType::HeroEquip, 20317}}},
        // 10000000 + item 102 * 10000 + mark 77, capped at 50.
        ElementCase{"EquipItemWithMarkCapped", LootType::HeroEquip, 11020077, {{LootType::HeroEquip, 10250}}},
        ElementCase{"EquipItemWithMark", LootType::HeroEquip, 14010012, {{LootType::HeroEquip, 40112}}},
        ElementCase{"EquipGap", LootType::HeroEquip, 9999, {}},
        ElementCase{"EquipAboveRanges", LootType::HeroEquip, 22001000, {}},
        ElementCase{"GroupIsNoEntry", LootType::Group, 10, {}},
        ElementCase{"TurretUnlockIsNoEntry", LootType::TurretUnlock, 101, {}},
        ElementCase{"UnknownTypeIsNoEntry", LootType(7), 1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Random equipment rows: the hero of the packed value, its mark, and a slot drawn in 1 to 4.
struct RandomEquipCase {
    const char* name;
    int id;
    std::vector<int> heroes;  // heroes the draw may give
    // Can be given as one exact number because the hook makes the mark of new equipment depend on
    // the row alone.
    int mark;
};
void PrintTo(const RandomEquipCase& c, std::ostream* os) {
    *os << c.name;
}

class RandomEquipTest : public LootManagerTest, public ::testing::WithParamInterface<RandomEquipCase> {};

// Equipment is drawn from owned heroes, not from unlocked ones, so the unlock lists are not built
// here. Hero 3 shows the difference: it is locked at team level 3, yet with its 2 cards it can be
// drawn. Hero 4 has no record and is not expected in any row.
TEST_P(RandomEquipTest, DrawsAnOwnedHeroAndASlot) {
    const RandomEquipCase& c = GetParam();
    LootGrantSeam::CreatNewHeroItemInfo = [](int row) { return 10 + row; };
    // Slots count from 1, so index 0 stays unused and must still be false at the end.
    std::vector<bool> slotSeen(5, false);
    for (int i = 0; i < 400; ++i) {
        LootManager::lootItemInfos.clear();
        LootManager::AddElementToLootInfos(LootType::HeroEquip, c.id);
        ASSERT_EQ(LootManager::lootItemInfos.size(), 1u);
        const int value = LootManager::lootItemInfos[0].Value;
        // Takes the packed value apart: 30215 gives hero 3, slot 2 and mark 15.
        const int hero = value / 10000, slot = value / 100 % 100, mark = value % 100;
        EXPECT_NE(std::find(c.heroes.begin(), c.heroes.end(), hero), c.heroes.end()) << hero;
        // The range checks are fatal because the slot is used as an index right after them; a bad
        // slot must stop the test before the write.
        ASSERT_GE(slot, 1);
        ASSERT_LE(slot, 4);
        slotSeen[size_t(slot)] = true;
        EXPECT_EQ(mark, c.mark);
    }
    // All four slots have to turn up. If they are equally likely, the chance that a given one is
    // missing after 400 draws is 0.75 to the power of 400, which is practically zero.
    EXPECT_EQ(slotSeen, (std::vector<bool>{false, true, true, true, true}));
}

// The leading part of the id selects the form and the rest holds the details. 20000001 is quality
// 1 with row 0. 21000042 has quality 4 in the tens and row 2 in the units, so any owned hero and
// mark 10 + 2 = 12. 22000475 has quality 4 in the hundreds and mark 75, which is cut to 50.
INSTANTIATE_TEST_SUITE_P(Rows, RandomEquipTest,
                         ::testing::Values(
                             // Owned heroes of quality 1: hero 3 (hero 2 has no card).
                             RandomEquipCase{"Quality1Row0", 20000001, {3}, 10},
                             // Quality 4 and above: any owned hero.
                             RandomEquipCase{"AnyQuality", 20000005, {1, 3}, 10},
                             // No owned hero of quality 3: the first hero of the table.
                             RandomEquipCase{"NobodyFallsBackToFirstHero", 20000003, {1}, 10},
                             // k = 15: quality 1, mark of row 5.
                             RandomEquipCase{"QualityAndRow", 21000015, {3}, 15},
                             RandomEquipCase{"AnyQualityAndRow", 21000042, {1, 3}, 12},
                             // k = 137: quality 1, mark 37; k = 475: any hero, mark capped at 50.
                             RandomEquipCase{"QualityAndMark", 22000137, {3}, 37},
                             RandomEquipCase{"AnyQualityMarkCapped", 22000475, {1, 3}, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LootManagerTest, WeightedCardsFavourFewCards) {
    // Quality 2 weapons 101 and 102 and the heroes 2 and 3 of quality 1; team level 5 unlocks them.
    PlayerDataSave::Save->TeamLevel = 5;
    SetHeroCards(2, 10);
    SetHeroCards(3, 4);
    SetWeaponCards(101, 10);
    SetWeaponCards(102, 4);
    LootManager::CreatUnlockList();
    // The order is checked first because the running totals below follow it: the first total
    // belongs to hero 2 and the second to hero 3.
    ASSERT_EQ(LootManager::HeroUnlockList_Color[1], (std::vector<int>{2, 3}));
    ASSERT_EQ(LootManager::WeaponUnlockList_Color[2], (std::vector<int>{101, 102}));

    // Heroes: (10 - 10)^2 + 5 = 5 and (10 - 4)^2 + 5 = 41; weapons: 0 + 5 = 5 and 6 + 5 = 11.
    struct Side {
        LootType type;
        int id;
        int few;
        // Running sums of the weights, so the last one is the total: 5 and 5 + 41 = 46 for the
        // heroes, 5 and 5 + 11 = 16 for the weapons.
        std::vector<int64_t> cumulative;
    };
    for (const Side& side :
         {Side{LootType::HeroCard, 999901, 3, {5, 46}}, Side{LootType::WeaponCard, 999902, 102, {5, 16}}}) {
        constexpr int Draws = 20000;
        int few = 0;
        for (int i = 0; i < Draws; ++i) {
            LootManager::lootItemInfos.clear();
            LootManager::AddElementToLootInfos(side.type, side.id);
            ASSERT_EQ(LootManager::lootItemInfos.size(), 1u);
            if (LootManager::lootItemInfos[0].Value == side.few) ++few;
        }
        // TempRandomChance is shared and still holds the sums of the last draw. Comparing them
        // checks the weight formula exactly, apart from the random counts.
        EXPECT_EQ(LootManager::TempRandomChance, side.cumulative);
        // The share of the second card is its own weight over the total: 41 / 46, about 0.891, for
        // hero 3 and 11 / 16 = 0.6875 for weapon 102. An even draw would give 0.5 and fall far
        // outside the tolerance.
        const double p = double(side.cumulative[1] - side.cumulative[0]) / double(side.cumulative[1]);
        EXPECT_NEAR(few, Draws * p, 5 * std::sqrt(Draws * p * (1 - p))) << int(side.type);
    }
}

TEST_F(LootManagerTest, UniformCardsDrawTheWholeList) {
    PlayerDataSave::Save->TeamLevel = 5;
    // The level is raised before the lists are built, which puts hero 3 next to hero 2 in quality
    // 1 and so gives the draw two candidates.
    LootManager::CreatUnlockList();
    int heroTwo = 0;
    constexpr int Draws = 4000;
    for (int i = 0; i < Draws; ++i) {
        LootManager::lootItemInfos.clear();
        LootManager::AddElementToLootInfos(LootType::HeroCard, 99901);
        ASSERT_EQ(LootManager::lootItemInfos.size(), 1u);
        if (LootManager::lootItemInfos[0].Value == 2) ++heroTwo;
    }
    // With two candidates each should get half. The tolerance is five deviations, 5 * sqrt(4000 *
    // 0.5 * 0.5), about 158 around 2000.
    EXPECT_NEAR(heroTwo, Draws / 2, 5 * std::sqrt(Draws * 0.25));
}

// ---- Unlock lists ----

TEST_F(LootManagerTest, UnlockListsFollowTheTeamLevel) {
    // The limit is inclusive: hero 2 has unlock level 3 and is listed at team level 3. Hero 4 is
    // in the overall list, although its quality keeps it out of the lists by quality.
    PlayerDataSave::Save->TeamLevel = 3;
    LootManager::CreatUnlockList();
    EXPECT_EQ(LootManager::HeroUnlockList, (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(LootManager::HeroUnlockList_Color[0], (std::vector<int>{1}));
    EXPECT_EQ(LootManager::HeroUnlockList_Color[1], (std::vector<int>{2}));
    EXPECT_TRUE(LootManager::HeroUnlockList_Color[3].empty());  // hero 4 has quality 7: no random draw
    EXPECT_EQ(LootManager::WeaponUnlockList, (std::vector<int>{101, 102}));
    EXPECT_EQ(LootManager::WeaponUnlockList_Color[2], (std::vector<int>{101, 102}));

    // A later rebuild starts afresh.
    PlayerDataSave::Save->TeamLevel = 1;
    // If the lists were not emptied first, the old ids would stay in front and hero 1 would appear
    // twice.
    LootManager::CreatUnlockList();
    EXPECT_EQ(LootManager::HeroUnlockList, (std::vector<int>{1, 4}));
    EXPECT_TRUE(LootManager::HeroUnlockList_Color[1].empty());
    EXPECT_EQ(LootManager::WeaponUnlockList, (std::vector<int>{101}));
    EXPECT_EQ(LootManager::WeaponUnlockList_Color[2], (std::vector<int>{101}));
}

// ---- Chests ----

TEST_F(LootManagerTest, ChestGrantsEveryEntryButShowsAtMostMaxNum) {
    // The arguments are the table, whether to grant, the most cards to return and an amount added
    // to gold. Table 30 gives five diamond entries; the limit of 3 cuts the returned cards but not
    // the grants, so a player still receives the 13 and 14 that are not shown.
    const std::vector<Card> cards = LootManager::GetChestRandomItems(30, true, 3, 0);
    EXPECT_EQ(cards,
              (std::vector<Card>{{LootType::Diamond, 10}, {LootType::Diamond, 11}, {LootType::Diamond, 12}}));
    EXPECT_EQ(LootGrantSeam::Granted, (std::vector<Grant>{{Op::Diamond, 10, 0},
                                                          {Op::Diamond, 11, 0},
                                                          {Op::Diamond, 12, 0},
                                                          {Op::Diamond, 13, 0},
                                                          {Op::Diamond, 14, 0}}));
}

TEST_F(LootManagerTest, ChestMixOfGoldItemsAndPickupOnlyTypes) {
    // Gold: 200 gold of level 7 times the team bonus 1.5 = 300; 150 % of it = 450, plus 20.
    LootGrantSeam::TotalHeroAtt_DropGoldAdd = [] { return 1.5; };
    const std::vector<Card> expected{
        {LootType::Gold, 470}, {LootType::Item, 201000003}, {LootType::Book2, 7}};
    // The cards carry resolved gold, not the percentage. A recorded grant reads as operation,
    // amount, id: item value 201000003 becomes 3 pieces of item 201, and Book2 becomes 7 points of
    // kind 1.
    EXPECT_EQ(LootManager::GetChestRandomItems(31, true, 10, 20), expected);
    // Bullet and gear are pickups only: neither granted nor shown.
    EXPECT_EQ(LootGrantSeam::Granted,
              (std::vector<Grant>{{Op::Gold, 470, 0}, {Op::Item, 3, 201}, {Op::TechPoint, 7, 1}}));

    // Rolling only shows the same cards and grants nothing.
    LootGrantSeam::Granted.clear();
    // The bonus hook is still set, so the preview works out the same 470 gold. This keeps what is
    // shown equal to what a granting call would give.
    EXPECT_EQ(LootManager::GetChestRandomItems(31, false, 10, 20), expected);
    EXPECT_TRUE(LootGrantSeam::Granted.empty());
}

// Without a map row the base gold is 0, and 150 % of 0 plus 20 leaves 20. The limit of 1 keeps
// just the gold card, while the grants may go on past it, so only the first of them is compared.
TEST_F(LootManagerTest, ChestGoldWithoutALevelRowIsOnlyTheAddition) {
    PlayerDataSave::Save->IdleMapID = 6 - PlayerDataSave::IdleIDFix;  // no such idle map
    const std::vector<Card> cards = LootManager::GetChestRandomItems(31, true, 1, 20);
    EXPECT_EQ(cards, (std::vector<Card>{{LootType::Gold, 20}}));
    EXPECT_EQ(LootGrantSeam::Granted.front(), (Grant{Op::Gold, 20, 0}));
}

TEST_F(LootManagerTest, ChestOfANestedTableGrantsInRollOrder) {
    const std::vector<Card> cards = LootManager::GetChestRandomItems(50, true, 10, 0);
    EXPECT_EQ(cards, (std::vector<Card>{{LootType::Spirit, 1},
                                        {LootType::Diamond, 100},
                                        {LootType::DiamondRed, 200},
                                        {LootType::Spirit, 3}}));
    EXPECT_EQ(LootGrantSeam::Granted,
              (std::vector<Grant>{
                  {Op::Spirit, 1, 0}, {Op::Diamond, 100, 0}, {Op::DiamondRed, 200, 0}, {Op::Spirit, 3, 0}}));
}

// ---- Single cards ----

struct OneItemCase {
    const char* name;
    Card card;
    // Empty when the card is refused or is of a type that only exists as a pickup.
    std::vector<Card> returned;
    std::vector<Grant> granted;
    // Ids expected in the list of newly announced weapons. A turret unlock shows up here and not
    // among the grants.
    std::vector<int> newWeapons;
};
void PrintTo(const OneItemCase& c, std::ostream* os) {
    *os << c.name;
}

class OneItemTest : public LootManagerTest, public ::testing::WithParamInterface<OneItemCase> {};

TEST_P(OneItemTest, GrantsAndReturns) {
    const OneItemCase& c = GetParam();
    EXPECT_EQ(LootManager::GetOneItem(c.card), c.returned);
    EXPECT_EQ(LootGrantSeam::Granted, c.granted);
    EXPECT_EQ(LootGrantSeam::NewWeaponID, c.newWeapons);
}

// Runs over the same cases as the test above, so a difference between the two ways of granting
// shows up for each kind of card.
TEST_P(OneItemTest, WithoutAnimationGrantsTheSame) {
    const OneItemCase& c = GetParam();
    LootManager::GetOneItem_NoAnimation(c.card);
    EXPECT_EQ(LootGrantSeam::Granted, c.granted);
    EXPECT_EQ(LootGrantSeam::NewWeaponID, c.newWeapons);
}

// Gold is a percentage: 50.9 is cut to 50, and 50 % of 200 is 100, while the uncut value would
// give 101.8. Card grants hold the amount 1 and the id, whereas an equipment grant holds the whole
// packed value as its amount and 0 as its id.
INSTANTIATE_TEST_SUITE_P(
    Cards, OneItemTest,
    ::testing::Values(
        // 50 % of the level's 200 gold; the value is truncated first (50.9 -> 50).
        OneItemCase{"GoldPercent", {LootType::Gold, 50.9}, {{LootType::Gold, 100}}, {{Op::Gold, 100, 0}}, {}},
        OneItemCase{
            "Diamond", {LootType::Diamond, 30}, {{LootType::Diamond, 30}}, {{Op::Diamond, 30, 0}}, {}},
        OneItemCase{
            "Book1IsPointKind0", {LootType::Book1, 4}, {{LootType::Book1, 4}}, {{Op::TechPoint, 4, 0}}, {}},
        OneItemCase{
            "Book3IsPointKind2", {LootType::Book3, 6}, {{LootType::Book3, 6}}, {{Op::TechPoint, 6, 2}}, {}},
        OneItemCase{"Item201Times3",
                    {LootType::Item, 201000003},
                    {{LootType::Item, 201000003}},
                    {{Op::Item, 3, 201}},
                    {}},
        OneItemCase{
            "HeroCard", {LootType::HeroCard, 2}, {{LootType::HeroCard, 2}}, {{Op::HeroCard, 1, 2}}, {}},
        OneItemCase{"WeaponCard",
                    {LootType::WeaponCard, 103},
                    {{LootType::WeaponCard, 103}},
                    {{Op::WeaponCard, 1, 103}},
                    {}},
        OneItemCase{"HeroEquipPacked",
                    {LootType::HeroEquip, 30215},
                    {{LootType::HeroEquip, 30215}},
                    {{Op::HeroItem, 30215, 0}},
                    {}},
        // A hero id below 0 and a weapon id of 0 or below stand for a random one.
        OneItemCase{"RandomHeroCard",
                    {LootType::HeroCard, -1},
                    {{LootType::HeroCard, -1}},
                    {{Op::HeroCard, 1, -1}},
                    {}},
        OneItemCase{"RandomWeaponCard",
                    {LootType::WeaponCard, 0},
                    {{LootType::WeaponCard, 0}},
                    {{Op::WeaponCard, 1, 0}},
                    {}},
        OneItemCase{"NegativeWeaponCardIsRandom",
                    {LootType::WeaponCard, -4},
                    {{LootType::WeaponCard, -4}},
                    {{Op::WeaponCard, 1, -4}},
                    {}},
        // A card of a hero the tables do not know grants nothing and shows nothing.
        OneItemCase{"UnknownHeroCard", {LootType::HeroCard, 77}, {}, {}, {}},
        OneItemCase{"UnknownWeaponCard", {LootType::WeaponCard, 77}, {}, {}, {}},
        OneItemCase{"TurretUnlockAnnounces",
                    {LootType::TurretUnlock, 1005},
                    {{LootType::TurretUnlock, 1005}},
                    {},
                    {1005}},
        OneItemCase{"BulletIsPickupOnly", {LootType::Bullet, 20}, {}, {}, {}},
        OneItemCase{"ChestIsPickupOnly", {LootType::Chest, 3}, {}, {}, {}},
        OneItemCase{"NoneGivesNothing", {LootType::None, 1}, {}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// This type has a card to show but nothing to grant, which is why it stands apart from the shared
// cases: the grant list is checked after both calls and must still be empty.
TEST_F(LootManagerTest, TurretRankShowsACardOnlyWithAnimation) {
    EXPECT_EQ(LootManager::GetOneItem({LootType::TurretRank, 2}),
              (std::vector<Card>{{LootType::TurretRank, 2}}));
    LootManager::GetOneItem_NoAnimation({LootType::TurretRank, 2});
    EXPECT_TRUE(LootGrantSeam::Granted.empty());
}

// Unlike GetOneItem, the value is neither cut to a whole number nor read as a percentage of the
// level's gold, so the half survives.
TEST_F(LootManagerTest, StableGoldAddsExactlyTheAmount) {
    const Card card{LootType::Gold, 1234.5};
    EXPECT_EQ(LootManager::GetStableGold(card), (std::vector<Card>{card}));
    EXPECT_EQ(LootGrantSeam::Granted, (std::vector<Grant>{{Op::Gold, 1234.5, 0}}));
}

// ---- Pickups ----

TEST_F(LootManagerTest, OneLootSpawnsThroughThePickupSeam) {
    struct Spawn {
        std::string path;
        glm::vec3 position;
        int index, count;
        LootType type;
        double value;
        int level;
    };
    std::vector<Spawn> spawns;
    // The hook refers to a local vector, so it must not be called once this test body has
    // returned.
    LootManager::SpawnPickup = [&](const std::string& path, glm::vec3 p, int i, int n, LootType t, double v,
                                   int l) {
        spawns.push_back({path, p, i, n, t, v, l});
    };
    LootManager::CreatOneLoot(1, 2, 3, LootType::Book2, 40, 1, 2);
    LootManager::CreatOneLoot(1, 2, 3, LootType::HeroCard, 40, 0, 1);  // no pickup for cards
    ASSERT_EQ(spawns.size(), 1u);
    // The prefab names count from the bare name: Book1 uses Loot_Book, Book2 uses Loot_Book1 and
    // Book3 uses Loot_Book2. The number in the path is therefore one lower than in the type.
    EXPECT_EQ(spawns[0].path, "MapPrefab/LootPrefab/Loot_Book1");
    EXPECT_EQ(spawns[0].position, glm::vec3(1, 2, 3));
    EXPECT_EQ(spawns[0].index, 1);
    EXPECT_EQ(spawns[0].count, 2);
    EXPECT_EQ(spawns[0].type, LootType::Book2);
    EXPECT_EQ(spawns[0].value, 40);
    EXPECT_EQ(spawns[0].level, 7);  // the current idle map's enemy level
}

TEST_F(LootManagerTest, PickupPathsAreTheElevenPickupTypes) {
    LootManager::InitPath();
    EXPECT_EQ(LootManager::LootPathDictionry.size(), 11u);
    EXPECT_EQ(*LootManager::PickupPath(LootType::Book1), "MapPrefab/LootPrefab/Loot_Book");
    EXPECT_EQ(*LootManager::PickupPath(LootType::Book3), "MapPrefab/LootPrefab/Loot_Book2");
    EXPECT_EQ(*LootManager::PickupPath(LootType::Gold), "MapPrefab/LootPrefab/Loot_Coin");
    EXPECT_EQ(*LootManager::PickupPath(LootType::Chest), "MapPrefab/LootPrefab/Loot_Box");
    // A null pointer is how PickupPath says that a type has no pickup, so callers have to test the
    // result before they read the path.
    for (LootType t : {LootType::Spirit, LootType::HeroCard, LootType::Item, LootType::Group})
        EXPECT_EQ(LootManager::PickupPath(t), nullptr) << int(t);
}

// ---- Enemy loot ----

struct Spawned {
    // The fields follow the order of the hook's arguments, because the hook fills this struct by
    // position.
    std::string path;
    glm::vec3 position;
    int index, count;
    LootType type;
    double value;
    int level;
};

class EnemyLootFixture : public LootManagerTest {
protected:
    void SetUp() override {
        // The base SetUp resets the statics of LootManager, so the hook is installed after it and
        // not before.
        LootManagerTest::SetUp();
        LootManager::SpawnPickup = [this](const std::string& path, glm::vec3 p, int i, int n, LootType t,
                                          double v, int l) {
            spawns.push_back({path, p, i, n, t, v, l});
        };
    }
    // The hero's 25 % more gold, a 20 % kill-gold buff for weapon 901 (the automatic gun), 50 %
    // automatic-gun kill-gold research and 10 % drop-gold research.
    void KillGoldBonuses();
    std::vector<Spawned> spawns;
};

// Ordinary enemy loot 1 becomes a box (2), a rare box (3, or 6 past idle map 100) or offline gold
// (4); the table rolled shows in the one pickup it gives.
struct ReplaceCase {
    const char* name;
    int lootId;
    // Both are percentages. The cases use just 0 and 100, so the replacement is certain either way
    // and needs no statistics. The rare chance comes into play for a loot that has already become
    // a box.
    float dropBox, rareBox;
    bool offlineIdle;
    int idleMap;
    LootType type;
    // Tells which table was rolled, since each gives a different pickup: the chest values 2, 3 and
    // 6 and the gold value 40 belong to the replacements, the diamond value 1 to the ordinary
    // loot.
    int value;
};
void PrintTo(const ReplaceCase& c, std::ostream* os) {
    *os << c.name;
}

class EnemyLootReplaceTest : public EnemyLootFixture, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(EnemyLootReplaceTest, RollsTheReplacedTable) {
    const ReplaceCase& c = GetParam();
    PlayerDataSave::Save->IdleMapID = c.idleMap - PlayerDataSave::IdleIDFix;
    // The base fixture leaves no hero block, so one is made here to hold the two chances.
    AttClass::heroAttInfo = std::make_shared<HeroAttInfo>();
    AttClass::heroAttInfo->DropBoxPercent = c.dropBox;
    AttClass::heroAttInfo->rareBoxPercent = c.rareBox;
    OfflineLootTime::OfflineTime = c.offlineIdle ? 30.0f : 0.0f;
    LootManager::EnemyLoot(c.lootId, {});
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_EQ(spawns[0].type, c.type);
    EXPECT_EQ(spawns[0].value, c.value);
}

// Maps 100 and 101 stand on either side of the limit: 100 still gives the rare box 3 and 101 gives
// 6. Neither has a row in the idle map table, as the choice depends on the id alone. The last case
// turns everything on and still rolls table 10, because only loot 1 is replaced.
INSTANTIATE_TEST_SUITE_P(
    Ids, EnemyLootReplaceTest,
    ::testing::Values(ReplaceCase{"Ordinary", 1, 0, 0, false, 5, LootType::Diamond, 1},
                      ReplaceCase{"Box", 1, 100, 0, false, 5, LootType::Chest, 2},
                      ReplaceCase{"RareBox", 1, 100, 100, false, 100, LootType::Chest, 3},
                      ReplaceCase{"RareBoxPastMap100", 1, 100, 100, false, 101, LootType::Chest, 6},
                      ReplaceCase{"OfflineGold", 1, 0, 0, true, 5, LootType::Gold, 40},
                      ReplaceCase{"BoxBeatsOfflineGold", 1, 100, 0, true, 5, LootType::Chest, 2},
                      ReplaceCase{"OtherIdsStay", 10, 100, 100, true, 5, LootType::Diamond, 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyLootFixture, PickupValuesCarryTheBonuses) {
    KillGoldBonuses();
    Tech::TechAttMap[Tech::AttEnum::TurretGearGetAddPercent] = 30;
    // The details in braces are the position, whether the enemy is a tank, its level and the id of
    // the weapon that killed it.
    LootManager::EnemyLoot(32, {glm::vec3(1, 2, 3), true, 9, 901});
    ASSERT_EQ(spawns.size(), 3u);
    // 100 * 1.2 * 1.5 * 1.1 * 1.25 = 247.5
    EXPECT_EQ(spawns[0].path, "MapPrefab/LootPrefab/Loot_Coin");
    EXPECT_NEAR(spawns[0].value, 247.5, 1e-4);
    // 10 * (30 / 100 + 1) = 13
    EXPECT_EQ(spawns[1].type, LootType::TurretGear);
    EXPECT_NEAR(spawns[1].value, 13, 1e-5);
    EXPECT_EQ(spawns[2].type, LootType::Bullet);
    EXPECT_EQ(spawns[2].value, 30);
    for (size_t k = 0; k < 3; ++k) {
        // The hero card is second in the table and has no pickup. It keeps its index 1 and is
        // included in the count of 4, so the three pickups carry 0, 2 and 3.
        EXPECT_EQ(spawns[k].index, std::vector<int>({0, 2, 3})[k]);
        EXPECT_EQ(spawns[k].count, 4);
        EXPECT_EQ(spawns[k].position, glm::vec3(1, 3, 3));  // a tank's pickups start a unit higher
        // The enemy's own level is passed on here, not the level 7 of the current map that a
        // single loot without an enemy gets.
        EXPECT_EQ(spawns[k].level, 9);
    }

    // Another weapon: no buff and no automatic-gun research: 100 * 1.1 * 1.25 = 137.5.
    spawns.clear();
    LootManager::EnemyLoot(32, {glm::vec3(1, 2, 3), false, 9, 7});
    ASSERT_FALSE(spawns.empty());
    EXPECT_NEAR(spawns[0].value, 137.5, 1e-4);
    EXPECT_EQ(spawns[0].position, glm::vec3(1, 2, 3));
}

// The dying object itself hands over its killing weapon, its level and, for a tank, the lift.
TEST_F(EnemyLootFixture, TheDyingEnemyGivesItsWeaponLevelAndLift) {
    KillGoldBonuses();
    struct Case {
        bool tank;
        int weapon;
        double gold;
        float y;
    };
    // Weapon -1 matches neither the buff nor the automatic-gun research, so it ends at the same
    // 137.5 as weapon 7. The lift is independent of the weapon and moves y from 2 to 3 for tanks
    // only.
    for (const Case& c : {Case{false, 901, 247.5, 2}, Case{true, 901, 247.5, 3}, Case{false, -1, 137.5, 2},
                          Case{true, 7, 137.5, 3}}) {
        EnemyController enemy;
        MBTController tank;
        EnemyController& dying = c.tank ? tank : enemy;
        dying.AimPointPosition = glm::vec3(1, 2, 3);
        dying.Level = 9;
        dying.KilledByWeaponID = c.weapon;
        spawns.clear();
        // The cast picks the overload that takes an enemy and passes the tank as a plain
        // EnemyController, so the lift must come from the object's real type and not from the type
        // at the call.
        LootManager::EnemyLoot(32, static_cast<const EnemyController&>(dying));
        ASSERT_FALSE(spawns.empty());
        EXPECT_NEAR(spawns[0].value, c.gold, 1e-4) << c.tank << " " << c.weapon;
        EXPECT_EQ(spawns[0].position, glm::vec3(1, c.y, 3)) << c.tank;
        EXPECT_EQ(spawns[0].level, 9);
    }
}

TEST_F(EnemyLootFixture, OneLootAtAPoint) {
    LootManager::CreatOneLoot(glm::vec3(4, 5, 6), LootType::Diamond, 3, 0, 1);
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_EQ(spawns[0].path, "MapPrefab/LootPrefab/Loot_Diamond");
    EXPECT_EQ(spawns[0].position, glm::vec3(4, 5, 6));
    EXPECT_EQ(spawns[0].value, 3);
    EXPECT_EQ(spawns[0].level, 7);  // the current idle map's enemy level
}

// Replaces the hero block outright, so hero values a test sets itself must come after this call.
// The bonuses multiply instead of adding up: 100 * 1.2 * 1.5 * 1.1 * 1.25 = 247.5 for weapon 901,
// while added percentages would give 205.
void EnemyLootFixture::KillGoldBonuses() {
    // Table 32: Gold 100, hero card 3 (no pickup, still counted), gear 10, bullet 30.
    AttClass::heroAttInfo = std::make_shared<HeroAttInfo>();
    AttClass::heroAttInfo->PickMoreGold = 25;
    // A running buff: 20 more kill gold for the automatic gun.
    auto buff = std::make_shared<HeroBuffData>();
    buff->m_ActiveTime = 999;
    buff->m_Overlapping = 1;
    buff->m_Type = int(HeroSkillBuff::EffectType::AddKillGold);
    buff->m_Value1 = 0;
    // The buff applies to this weapon id only, and the next value is its percentage. Kills with
    // another weapon lose the factor 1.2.
    buff->m_Value2 = 901;
    buff->m_Value3 = 20;
    AttClass::heroAttInfo->heroSkillBuffs.push_back(std::make_shared<HeroSkillBuff>(buff));
    AttClass::heroAttInfo->heroSkillBuffs.back()->ActiveBuff(nullptr);
    // This research counts for kills with the automatic gun, the next one for kills with any
    // weapon, so 10 % remains in both expected amounts.
    Tech::TechAttMap[Tech::AttEnum::AutoWeaponKillEnemyGoldAddPercent] = 50;
    Tech::TechAttMap[Tech::AttEnum::EnemyDropGoldAddPercent] = 10;
}

// ---- Grants reaching the profile ----

// A created profile with the default forwarding: heroes 1 (quality 0), 3 and 4 (quality 1) and
// weapon 5 without cards; table 80 gives hero card 3, weapon card 5, one piece for slot 2 of hero 1
// (item 102, 7 points) and 20 diamonds; table 81 a hero card of quality 1 drawn from the unlocked.
class LootForwardTest : public profiletest::ProfileOpsTest {
public:
    void SetUp() override {
        ProfileOpsTest::SetUp();
        LootManager::ResetStatics();
        LootGrantSeam::ResetStatics();
        DataTables::HeroTable.emplace();
        for (const auto& [id, quality] : {std::pair{1, 0}, std::pair{3, 1}, std::pair{4, 1}}) {
            auto hero = std::make_shared<HeroData>();
            hero->m_Id = id;
            hero->m_Quality = quality;
            hero->m_UnlockLevel = 1;
            (*DataTables::HeroTable)[id] = hero;
        }
        HeroData::HeroIDs = {1, 3, 4};
        DataTables::WeaponTable.emplace();
        (*DataTables::WeaponTable)[5] = std::make_shared<WeaponData>();
        WeaponData::WeaponIDs = {5};
        DataTables::LootRandomTable.emplace();
        auto sure = std::make_shared<LootRandomData>();
        // Each element is a type, an id and a chance out of 10000, so all four are sure and come
        // out in this order. The equipment id 11020007 is 10000000 + item 102 * 10000 + mark 7,
        // which becomes the entry 10207.
        sure->lootElements = {{int(LootType::HeroCard), 3, 10000},
                              {int(LootType::WeaponCard), 5, 10000},
                              {int(LootType::HeroEquip), 11020007, 10000},
                              {int(LootType::Diamond), 20, 10000}};
        (*DataTables::LootRandomTable)[80] = sure;
        auto drawn = std::make_shared<LootRandomData>();
        drawn->lootElements = {{int(LootType::HeroCard), 99901, 10000}};
        (*DataTables::LootRandomTable)[81] = drawn;
        auto anyCard = std::make_shared<LootRandomData>();
        anyCard->lootElements = {{int(LootType::HeroCard), -1, 10000}, {int(LootType::WeaponCard), 0, 10000}};
        (*DataTables::LootRandomTable)[82] = anyCard;

        save().HeroInfos.clear();
        // The heroes start with blank records, so card counts and levels found after a grant come
        // from that grant alone.
        for (int id : HeroData::HeroIDs) save().HeroInfos[id] = PlayerDataSave::HeroInfo(id);
        save().WeaponInfos.clear();
        save().WeaponInfos[5] = PlayerDataSave::WeaponInfo(5);
        save().Diamond = 0;
        HeroTeamAtt::TotalHeroAtt.reset();
        // Card and equipment grants are carried out through this pointer; while it is null they
        // are refused.
        DataManager::Active = &dm;
        engine::Random::InitState(424242);
    }
    void TearDown() override {
        // Cleared first because dm is a member of the fixture: the pointer would otherwise outlive
        // the object it refers to.
        DataManager::Active = nullptr;
        HeroTeamAtt::TotalHeroAtt.reset();
        LootGrantSeam::ResetStatics();
        LootManager::ResetStatics();
        ProfileOpsTest::TearDown();
    }
    // The id must be 1, 3 or 4, the heroes that SetUp gives a record, as the found pointer is
    // dereferenced directly.
    static const PlayerDataSave::HeroInfo& hero(int id) { return *save().HeroInfos.Find(id); }

    DataManager dm;
};

TEST_F(LootForwardTest, ChestCardsAndPiecesReachTheProfile) {
    const std::vector<Card> cards = LootManager::GetChestRandomItems(80, true, 3, 0);
    // Three cards are shown because of the limit, but the fourth entry, the 20 diamonds, is
    // granted as well and is checked on the balance below.
    EXPECT_EQ(cards, (std::vector<Card>{
                         {LootType::HeroCard, 3}, {LootType::WeaponCard, 5}, {LootType::HeroEquip, 10207}}));
    // Every grant is still recorded.
    EXPECT_EQ(
        LootGrantSeam::Granted,
        (std::vector<Grant>{
            {Op::HeroCard, 1, 3}, {Op::WeaponCard, 1, 5}, {Op::HeroItem, 10207, 0}, {Op::Diamond, 20, 0}}));
    // The first card unlocks hero 3 and weapon 5.
    EXPECT_EQ(hero(3).CardNum, 1);
    EXPECT_EQ(hero(3).HeroLevel, 1);
    EXPECT_EQ(hero(3).HeroRank, 1);
    EXPECT_EQ(save().WeaponInfos.Find(5)->CardNum, 1);
    EXPECT_EQ(save().WeaponInfos.Find(5)->WeaponRank, 1);
    // 10207: hero 1, slot 2 (index 1), 7 points.
    EXPECT_EQ(hero(1).ItemNumList, (std::array<int, 4>{0, 7, 0, 0}));
    EXPECT_EQ(hero(1).ItemLevelList, (std::array<int, 4>{0, 1, 0, 0}));
    EXPECT_EQ(hero(1).ItemPointList, (std::array<int, 4>{0, 7, 0, 0}));
    EXPECT_EQ(hero(1).CardNum, 0);  // a piece is no card
    EXPECT_EQ(DataManager::GetNowDiamond(), 20);
    // SetUp emptied this optional, so a value in it can only have been worked out after the grants
    // began.
    EXPECT_TRUE(HeroTeamAtt::TotalHeroAtt.has_value());  // the team was recounted
    EXPECT_TRUE(Saved());
}

TEST_F(LootForwardTest, ADrawnHeroCardRaisesThatHerosCount) {
    LootManager::CreatUnlockList();
    ASSERT_EQ(LootManager::HeroUnlockList_Color[1], (std::vector<int>{3, 4}));
    const std::vector<Card> cards = LootManager::GetChestRandomItems(81, true, 3, 0);
    ASSERT_EQ(cards.size(), 1u);
    ASSERT_EQ(cards[0].lootType, LootType::HeroCard);
    const int drawn = int(cards[0].lootValue);
    ASSERT_TRUE(drawn == 3 || drawn == 4) << drawn;
    EXPECT_EQ(hero(drawn).CardNum, 1);
    // The two candidates are 3 and 4, so 7 minus the drawn id is the other one: 7 - 3 = 4 and 7 -
    // 4 = 3.
    EXPECT_EQ(hero(7 - drawn).CardNum, 0);  // the other hero of quality 1
    EXPECT_EQ(hero(1).CardNum, 0);
}

TEST_F(LootForwardTest, ElementsOfRandomCardsGrantATableHeroAndWeapon) {
    const std::vector<Card> cards = LootManager::GetChestRandomItems(82, true, 3, 0);
    // The cards keep the placeholders -1 and 0. Which hero and weapon were really granted can be
    // read from NewHeroID and NewWeaponID.
    EXPECT_EQ(cards, (std::vector<Card>{{LootType::HeroCard, -1}, {LootType::WeaponCard, 0}}));
    // Any of the three heroes may be drawn, so the sum is compared: exactly one card was given,
    // whoever received it.
    EXPECT_EQ(hero(1).CardNum + hero(3).CardNum + hero(4).CardNum, 1);
    EXPECT_EQ(save().WeaponInfos.Find(5)->CardNum, 1);  // the only weapon
    ASSERT_EQ(LootGrantSeam::NewHeroID.size(), 1u);
    EXPECT_EQ(hero(LootGrantSeam::NewHeroID[0]).CardNum, 1);
    EXPECT_EQ(LootGrantSeam::NewWeaponID, (std::vector<int>{5}));
}

// Without a DataManager a card or piece cannot be granted: it is refused with a log line and not
// recorded as granted; the profile-wide grants still apply.
TEST_F(LootForwardTest, WithoutADataManagerCardsAreRefusedLoudly) {
    DataManager::Active = nullptr;
    profiletest::LogCapture log;
    LootManager::GetChestRandomItems(80, true, 3, 0);
    EXPECT_EQ(LootGrantSeam::Granted, (std::vector<Grant>{{Op::Diamond, 20, 0}}));
    EXPECT_TRUE(log.Has("Loot grant refused: a hero card (id 3, amount 1) needs the DataManager."));
    EXPECT_TRUE(log.Has("Loot grant refused: a weapon card (id 5, amount 1) needs the DataManager."));
    EXPECT_TRUE(
        log.Has("Loot grant refused: a hero equipment piece (id 0, amount 10207) needs the DataManager."));
    // Each record must still equal a freshly built one, which shows that a refused card or piece
    // leaves no partial change behind.
    for (int id : HeroData::HeroIDs) EXPECT_EQ(hero(id), PlayerDataSave::HeroInfo(id)) << id;
    EXPECT_EQ(save().WeaponInfos.Find(5)->CardNum, 0);
    EXPECT_EQ(DataManager::GetNowDiamond(), 20);
}

TEST_F(LootForwardTest, WithoutAProfileNothingIsGranted) {
    auto profile = std::move(PlayerDataSave::Save);
    profiletest::LogCapture log;
    // The return value tells the caller whether the grant was accepted; a refused one is also kept
    // out of the record.
    EXPECT_FALSE(LootGrantSeam::Record({Op::Diamond, 20, 0}));
    EXPECT_TRUE(LootGrantSeam::Granted.empty());
    EXPECT_TRUE(log.Has("Loot grant refused: diamonds (id 0, amount 20) needs a loaded profile."));
    // The profile goes back before TearDown needs it. The checks above use EXPECT, which does not
    // leave the function on failure, so this line is still reached.
    PlayerDataSave::Save = std::move(profile);
}

// A running game grants on every kill: the record keeps the latest grants only.
TEST_F(LootForwardTest, TheGrantRecordStaysBounded) {
    LootGrantSeam::ForwardToProfile = false;
    // Three times the limit makes sure that the record has to drop old grants more than once.
    const int grants = 3 * int(LootGrantSeam::MaxGranted);
    for (int k = 1; k <= grants; ++k) LootGrantSeam::Record({Op::Diamond, double(k), 0});
    // Only an upper bound is checked, so the record may drop one grant or a whole batch at a time,
    // as long as it does not end up empty and the newest grant stays last.
    EXPECT_LE(LootGrantSeam::Granted.size(), LootGrantSeam::MaxGranted);
    EXPECT_FALSE(LootGrantSeam::Granted.empty());
    EXPECT_EQ(LootGrantSeam::Granted.back(), (Grant{Op::Diamond, double(grants), 0}));
}

TEST_F(LootForwardTest, RecordingOnlyLeavesTheProfileAlone) {
    LootGrantSeam::ForwardToProfile = false;
    const std::string before = Json();
    LootManager::GetChestRandomItems(80, true, 3, 0);
    // All four grants are recorded even though the card limit is 3, while the profile's text stays
    // as it was and nothing is saved.
    EXPECT_EQ(LootGrantSeam::Granted.size(), 4u);
    EXPECT_EQ(Json(), before);
    EXPECT_FALSE(Saved());
}

}  // namespace
