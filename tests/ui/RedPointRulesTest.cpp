// The main menu's red-point rules over a profile and tables written here.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../profile/ProfileOpsTestSupport.h"
#include "data/AchievmentData.h"
#include "data/BattleActivityInfoData.h"
#include "data/BattleActivityMainData.h"
#include "data/DataTables.h"
#include "data/HeroData.h"
#include "data/HeroItemData.h"
#include "data/HeroLevelData.h"
#include "data/RankInfoData.h"
#include "data/TechData.h"
#include "data/TurretData.h"
#include "data/WeaponData.h"
#include "profile/Achievment.h"
#include "profile/DataManager.h"
#include "ui/RedPointRules.h"

namespace {

using Slot = PlayerDataSave::TechInfo;

template <class T>
T& Row(std::optional<TableOf<T>>& table, int id) {
    if (!table) table.emplace();
    auto row = std::make_shared<T>();
    (*table)[id] = row;
    return *row;
}

// A profile with nothing to do: no cards, no research, a full random shop, no keys or charges.
class RedPointRulesTest : public profiletest::ProfileOpsTest {
protected:
    void SetUp() override {
        ProfileOpsTest::SetUp();
        auto& s = save();
        s.HeroInfos.clear();
        s.WeaponInfos.clear();
        s.TurretInfos.clear();
        s.techInfos.clear();
        s.dailyRecords.clear();
        s.BActivityInfos.clear();
        s.ItemNums.clear();
        s.Records.clear();
        s.RecordGroupLevels.clear();
        s.TeamAwardFlag = {1, 1, 1, 1};
        s.TeamExpNow = 0;
        s.Gold = 0;
        s.shopRandomItemInfos = {PlayerDataSave::ShopRandomItemInfo(1, 1)};
        s.Shop_ChestOpenTimes = s.Shop_GetGoldTimes = s.Shop_EquipChestOpenTimes = 0;
        SetIdleMap(1);
    }
    static void SetIdleMap(int id) { save().IdleMapID = id - PlayerDataSave::IdleIDFix; }
    static PlayerDataSave::HeroInfo& Hero(int id, int quality, int cards) {
        Row(DataTables::HeroTable, id).m_Quality = quality;
        HeroData::HeroIDs = {id};
        PlayerDataSave::HeroInfo info;
        info.ID = id;
        info.CardNum = cards;
        info.HeroRank = 1;
        info.HeroLevel = 1;
        save().HeroInfos[id] = info;
        return *save().HeroInfos.Find(id);
    }
    static PlayerDataSave::WeaponInfo& Weapon(int id, int quality, int cards) {
        Row(DataTables::WeaponTable, id).m_Quality = quality;
        WeaponData::WeaponIDs = {id};
        PlayerDataSave::WeaponInfo info(id);
        info.CardNum = cards;
        info.WeaponRank = 1;
        info.SkillLevelList = {0, 0, 0, 0};
        save().WeaponInfos[id] = info;
        return *save().WeaponInfos.Find(id);
    }
};

TEST_F(RedPointRulesTest, TeamAwardsWaitAtEachQuarterOfTheBar) {
    struct Case {
        int exp;
        std::array<int, 4> taken;
        bool due;
    } cases[] = {
        {80, {0, 0, 1, 0}, true},   // 75 taken, 50 not
        {80, {1, 1, 1, 0}, false},  // 100 not reached
        {24, {0, 0, 0, 0}, false}, {25, {0, 0, 0, 0}, true},   {99, {1, 1, 1, 0}, false},
        {100, {1, 1, 1, 0}, true}, {100, {1, 1, 1, 1}, false},
    };
    for (const Case& c : cases) {
        save().TeamExpNow = c.exp;
        save().TeamAwardFlag = c.taken;
        EXPECT_EQ(RedPointRules::TeamDue(), c.due) << c.exp;
        EXPECT_EQ(RedPointRules::TabDue(0, {}), c.due) << c.exp;
    }
}

TEST_F(RedPointRulesTest, TeamAchievementsAreDueWhenTheirNeedIsMet) {
    // Group 7 at level 2: its next row is 7003, needing 50 of record kind 1.
    AchievmentData::NormalGroupIDList = {7};
    save().RecordGroupLevels[7] = 2;
    AchievmentData& next = Row(DataTables::AchievmentTable, 7003);
    next.m_NeedType = 1;
    next.m_Need = 50;
    save().Records[1] = 49;
    EXPECT_FALSE(RedPointRules::TeamDue());
    save().Records[1] = 50;
    EXPECT_TRUE(RedPointRules::TeamDue());
    save().RecordGroupLevels[7] = 3;  // row 7004 does not exist
    EXPECT_FALSE(RedPointRules::TeamDue());

    AchievmentData& daily = Row(DataTables::AchievmentTable, 20001001);
    daily.m_Need = 3;
    PlayerDataSave::DailyRecord record(20001001, 0);
    record.AchRecord = 2;
    save().dailyRecords = {record};
    EXPECT_FALSE(RedPointRules::TeamDue());
    save().dailyRecords[0].AchRecord = 3;
    EXPECT_TRUE(RedPointRules::TeamDue());
    save().dailyRecords[0].AchID = 20001002;  // no row: not due
    EXPECT_FALSE(RedPointRules::TeamDue());
}

TEST_F(RedPointRulesTest, HeroRankLevelAndStarRules) {
    // Quality 1: rank 2 needs 10 cards; level 4 costs 200 gold; star 1 costs 600 gold with
    // every equipment level at least 2.
    Row(DataTables::RankInfoTable, 2).CardNumList_Hero = {5, 10, 20, 40};
    RankInfoData& star = Row(DataTables::RankInfoTable, 1);
    star.StarGoldList_Hero = {300, 600, 900, 1200};
    star.m_HeroStar_EquipLimit = 2;
    Row(DataTables::HeroLevelTable, 4).GoldCostList = {100, 200, 300, 400};
    Row(DataTables::HeroLevelTable, 5).GoldCostList = {0, 0, 0, 0};
    struct Case {
        const char* what;
        int cards, level, gold;
        std::array<int, 4> itemLevels;
        bool due;
    } cases[] = {
        {"no card, level-up affordable", 0, 4, 1000, {2, 2, 2, 2}, false},
        {"one card short of rank 2", 9, 1, 0, {0, 0, 0, 0}, false},
        {"rank 2 in cards", 10, 1, 0, {0, 0, 0, 0}, true},
        {"level-up 1 gold short", 1, 4, 199, {0, 0, 0, 0}, false},
        {"level-up affordable", 1, 4, 200, {0, 0, 0, 0}, true},
        {"no row for the current level", 1, 7, 5000, {2, 2, 2, 2}, false},
        {"top level, star 1 gold short", 1, 5, 599, {2, 2, 2, 2}, false},
        {"top level, star affordable", 1, 5, 600, {2, 2, 2, 2}, true},
        {"top level, one piece below the limit", 1, 5, 600, {2, 2, 1, 2}, false},
    };
    for (const Case& c : cases) {
        PlayerDataSave::HeroInfo& hero = Hero(3, 1, c.cards);
        hero.HeroLevel = c.level;
        hero.ItemLevelList = c.itemLevels;
        save().Gold = c.gold;
        EXPECT_EQ(RedPointRules::HeroDue(), c.due) << c.what;
    }
}

TEST_F(RedPointRulesTest, HeroSkillPoints) {
    // Rank 4 gives three points; skill 0 at level 4 has used them all. Each equipment piece
    // above level 5 gives an equipment point, one of which level 4 used.
    PlayerDataSave::HeroInfo& hero = Hero(3, 0, 1);
    hero.HeroRank = 4;
    hero.SkillLevelList = {4, 0, 0, 0};
    hero.ItemLevelList = {6, 6, 0, 0};
    ASSERT_EQ(DataManager::GetHeroSkillPointCanUse(3), 0);
    ASSERT_EQ(DataManager::GetHeroSkillPointCanUse_Equip(3), 1);
    EXPECT_TRUE(RedPointRules::HeroDue());
    hero.ItemLevelList = {6, 0, 0, 0};  // no equipment point left
    EXPECT_FALSE(RedPointRules::HeroDue());

    // Slot 3 needs two points: one free point and slots 0-2 at 3 leave nothing to raise.
    hero.HeroRank = 11;  // ten points
    hero.SkillLevelList = {3, 3, 3, 0};
    hero.ItemLevelList = {0, 0, 0, 0};
    ASSERT_EQ(DataManager::GetHeroSkillPointCanUse(3), 1);
    EXPECT_FALSE(RedPointRules::HeroDue());
    hero.HeroRank = 12;
    EXPECT_TRUE(RedPointRules::HeroDue());
}

TEST_F(RedPointRulesTest, HeroEquipmentUpgrade) {
    // Hero 3's slot 0 piece (item 301): level 1 to 2 takes 5 pieces and 100 coins.
    HeroItemData& item = Row(DataTables::HeroItemTable, 301);
    item.AddAttList = {{5, 100, 0, 0}, {8, 200, 0, 0}};
    struct Case {
        int pieces, level, coins;
        bool due;
    } cases[] = {
        {5, 1, 100, true},  {4, 1, 100, false}, {5, 1, 99, false},
        {8, 2, 200, true},  {9, 3, 999, false},  // past the last step
        {9, 0, 999, false},                      // no piece yet
    };
    for (const Case& c : cases) {
        PlayerDataSave::HeroInfo& hero = Hero(3, 0, 1);
        hero.ItemNumList = {c.pieces, 0, 0, 0};
        hero.ItemLevelList = {c.level, 0, 0, 0};
        save().ItemNums[Global::EquipCoinItemID] = c.coins;
        EXPECT_EQ(RedPointRules::HeroDue(), c.due) << c.pieces << " " << c.level << " " << c.coins;
    }
}

TEST_F(RedPointRulesTest, WeaponRankAndSkillRules) {
    Row(DataTables::RankInfoTable, 2).CardNumList_Weapon = {4, 8, 16, 32};
    PlayerDataSave::WeaponInfo& weapon = Weapon(5, 2, 15);
    EXPECT_FALSE(RedPointRules::WeaponDue());  // rank 2 needs 16 at quality 2, rank 1 has no point
    weapon.CardNum = 16;
    EXPECT_TRUE(RedPointRules::WeaponDue());
    weapon.CardNum = 0;  // a weapon without a card never counts
    weapon.WeaponRank = 5;
    EXPECT_FALSE(RedPointRules::WeaponDue());

    // One free point with 3, 3, 3, 0: only slot 3 is below 3, and it needs two.
    weapon.CardNum = 1;
    weapon.WeaponRank = 11;
    weapon.SkillLevelList = {3, 3, 3, 0};
    ASSERT_EQ(DataManager::GetWeaponSkillPointCanUse(5), 1);
    EXPECT_FALSE(RedPointRules::WeaponDue());
    weapon.WeaponRank = 12;
    EXPECT_TRUE(RedPointRules::WeaponDue());
    weapon.SkillLevelList = {3, 3, 2, 0};  // slot 2 at 2 takes one point
    weapon.WeaponRank = 10;
    ASSERT_EQ(DataManager::GetWeaponSkillPointCanUse(5), 1);
    EXPECT_TRUE(RedPointRules::WeaponDue());
}

TEST_F(RedPointRulesTest, TurretsCountOnTheWeaponTabPastTheTurretMap) {
    // Turret 10301 (weapon row unlocked at team level 3): rank 2 needs team level 4 and 50 parts.
    WeaponData::WeaponIDs.clear();
    TurretData::TurretList[10301] = {};
    Row(DataTables::WeaponTable, 10301).m_UnlockLevel = 3;
    RankInfoData& rank = Row(DataTables::RankInfoTable, 2);
    rank.m_TurretRank_TeamLevel = 4;
    rank.m_TurretRank_Cost = 50;
    PlayerDataSave::TurretInfo turret(10301);
    turret.Rank = 1;
    turret.SkillLevelList = {0, 0, 0, 0};
    save().TurretInfos[10301] = turret;
    save().ItemNums[Global::TurretUpgradeItemID] = 50;
    save().TeamLevel = 4;
    struct Case {
        int idleMap, teamLevel, parts;
        bool due;
    } cases[] = {
        {12, 4, 50, true},  {11, 4, 50, false},  // the turret screen opens after map 11
        {12, 3, 50, false}, {12, 4, 49, false},  // team level 3: unlocked, rank 2 not yet
        {12, 2, 99, false},                      // the turret itself is locked
    };
    for (const Case& c : cases) {
        SetIdleMap(c.idleMap);
        save().TeamLevel = c.teamLevel;
        save().ItemNums[Global::TurretUpgradeItemID] = c.parts;
        EXPECT_EQ(RedPointRules::WeaponDue(), c.due) << c.idleMap << " " << c.teamLevel << " " << c.parts;
    }
}

TEST_F(RedPointRulesTest, ResearchSlots) {
    // Line 101 at level 2: rows 1010002 (ads 2 at most) and 1010003 (30 points of kind 0).
    TechData::GroupIDLists = {std::vector<int>{101}, {}, {}};
    TechData& now = Row(DataTables::TechTable, 1010002);
    now.m_GroupID = 101;
    now.m_ADTimesMax = 2;
    now.m_UnlockLevel = 1;
    TechData& next = Row(DataTables::TechTable, 1010003);
    next.m_GroupID = 101;
    next.m_CostType = 0;
    next.m_CostNum = 30;
    save().techGroupLevels[101] = 2;
    save().TechPoint = {29, 0, 0};
    const int64_t t = Now();

    Slot studying(Slot::TechCardState::Studying);
    studying.GroupID = 101;
    studying.StartTime = t - 99;
    studying.StudyTime = 100;
    studying.AdTimes = 2;
    save().TechWatchAdTime = t;
    save().techInfos = {studying};
    EXPECT_FALSE(RedPointRules::TalentDue());  // a second short, ads used up
    save().techInfos[0].StartTime = t - 100;
    EXPECT_TRUE(RedPointRules::TalentDue());  // done
    save().techInfos[0].StartTime = t - 99;
    save().techInfos[0].AdTimes = 1;
    EXPECT_FALSE(RedPointRules::TalentDue());  // an ad left, but within the cooldown
    save().TechWatchAdTime = t - Global::TechWatchAdCD;
    EXPECT_TRUE(RedPointRules::TalentDue());

    // A free slot: line 101 could go on, but a slot studies it.
    save().TechWatchAdTime = t;
    save().techInfos[0].AdTimes = 2;
    save().techInfos.push_back(Slot(Slot::TechCardState::Available));
    save().TechPoint = {30, 0, 0};
    EXPECT_FALSE(RedPointRules::TalentDue());
    save().techInfos[0].GroupID = 999;
    EXPECT_TRUE(RedPointRules::TalentDue());
    save().TechPoint = {29, 0, 0};
    EXPECT_FALSE(RedPointRules::TalentDue());
    save().TechPoint = {30, 0, 0};
    save().TeamLevel = 0;  // the line's current row wants team level 1
    EXPECT_FALSE(RedPointRules::TalentDue());
    save().TeamLevel = 1;
    save().techGroupLevels[101] = 3;  // no row 1010004
    EXPECT_FALSE(RedPointRules::TalentDue());
}

TEST_F(RedPointRulesTest, ShopRules) {
    const int64_t t = Now();
    auto& s = save();
    EXPECT_FALSE(RedPointRules::ShopDue());
    s.shopRandomItemInfos.clear();
    EXPECT_TRUE(RedPointRules::ShopDue());  // an empty random shop, nothing else
    s.shopRandomItemInfos = {PlayerDataSave::ShopRandomItemInfo(1, 1)};

    s.Shop_ChestOpenTimes = 1;
    s.Shop_ChestOpenTime = t - 599;
    EXPECT_FALSE(RedPointRules::ShopDue());
    s.Shop_ChestOpenTime = t - 600;
    EXPECT_TRUE(RedPointRules::ShopDue());
    s.Shop_ChestOpenTimes = 0;
    EXPECT_FALSE(RedPointRules::ShopDue());

    s.Shop_GetGoldTimes = 1;
    s.Shop_GetGoldTime = t - 600;
    EXPECT_TRUE(RedPointRules::ShopDue());
    s.Shop_GetGoldTimes = 0;

    s.Shop_EquipChestOpenTimes = 1;
    s.Shop_EquipChestOpenTime = t - 1499;
    EXPECT_FALSE(RedPointRules::ShopDue());
    s.Shop_EquipChestOpenTime = t - 1500;
    EXPECT_TRUE(RedPointRules::ShopDue());
    s.Shop_EquipChestOpenTimes = 0;

    for (int key : {201, 202, 211, 212}) {
        s.ItemNums.clear();
        s.ItemNums[key] = 1;
        EXPECT_TRUE(RedPointRules::ShopDue()) << key;
    }
    s.ItemNums.clear();
    s.ItemNums[300] = 5;
    EXPECT_FALSE(RedPointRules::ShopDue());
    EXPECT_FALSE(RedPointRules::TabDue(6, {}));  // past the last tab
}

class BattleRedPointTest : public RedPointRulesTest {
protected:
    void SetUp() override {
        RedPointRulesTest::SetUp();
        save().SpiritNow = Global::SpiritMax;
        save().GetSpiritStartTime = Now();
        save().BuytSpiritTime = Now();
    }
    // An activity the idle map has unlocked, with its record.
    BattleActivityMainData& Activity(int id) {
        BattleActivityMainData& main = Row(DataTables::BattleActivityMainTable, id);
        main.m_ID = id;
        BattleActivityMainData::BattleActivityMainIDs = {id};
        save().BActivityInfos[id] = PlayerDataSave::BActivityInfo(Now(), 0);
        return main;
    }
};

TEST_F(BattleRedPointTest, LockedTabAndSpiritAd) {
    SetIdleMap(40);
    save().SpiritNow = 9;
    save().GetSpiritStartTime = Now();
    save().BuytSpiritTime = Now() - Global::BuySpiritAD_CD;  // the spirit ad is ready
    ASSERT_EQ(DataManager::GetSpiritByAdTimer(), 0);
    EXPECT_TRUE(RedPointRules::BattleDue(8));
    EXPECT_FALSE(RedPointRules::BattleDue(41));  // not open yet: never due
    EXPECT_FALSE(RedPointRules::TabDue(4, {0, 0, 0, 0, 41, 0}));
    SetIdleMap(34);  // the spirit ad counts past map 34
    EXPECT_FALSE(RedPointRules::BattleDue(8));
    SetIdleMap(40);
    save().BuytSpiritTime = Now();  // spirit short, but the ad was just watched
    EXPECT_FALSE(RedPointRules::BattleDue(8));
    save().BuytSpiritTime = Now() - Global::BuySpiritAD_CD;
    save().SpiritNow = Global::SpiritMax;  // full spirit, no activity: not due
    EXPECT_FALSE(RedPointRules::BattleDue(8));
}

TEST_F(BattleRedPointTest, TimedActivityCountsInTheOpenPartOfItsCycle) {
    // Open for the first hour of every three hours after its unlock; an ad attempt is ready.
    BattleActivityMainData& main = Activity(600002);
    main.m_Type = 1;
    main.m_OpenDelayTime = 0;
    main.m_OpenTime = 3600;
    main.m_OpenTimeCD = 7200;
    main.m_TimesMax = 3;
    main.m_ADGetTimesNum = 1;
    main.m_ADGetTimesTimer = 0;
    struct Case {
        int64_t sinceUnlock;
        bool due;
    } cases[] = {{0, true},     {3599, true},  {3600, false}, {10799, false},
                 {10800, true}, {14399, true}, {14400, false}};
    for (const Case& c : cases) {
        save().BActivityInfos.Find(600002)->UnlockTime = Now() - c.sinceUnlock;
        EXPECT_EQ(RedPointRules::ActivityRulesHold(600002), c.due) << c.sinceUnlock;
    }
}

TEST_F(BattleRedPointTest, AttemptsAndLevels) {
    BattleActivityMainData& main = Activity(600003);
    main.m_TimesMax = 3;
    main.m_ADGetTimesNum = 1;
    main.m_ADGetTimesTimer = 600;
    Row(DataTables::BattleActivityInfoTable, 600003001).m_Cost = 5;
    PlayerDataSave::BActivityInfo& info = *save().BActivityInfos.Find(600003);
    info.NowTimes = 2;
    info.AdCDStartTime = Now() - 599;
    EXPECT_FALSE(RedPointRules::ActivityRulesHold(600003));  // ad still cooling
    info.AdCDStartTime = Now() - 600;
    EXPECT_TRUE(RedPointRules::ActivityRulesHold(600003));
    info.NowTimes = 3;  // all attempts held: due when spirit pays a first level
    save().SpiritNow = 4;
    save().GetSpiritStartTime = Now();
    EXPECT_FALSE(RedPointRules::ActivityRulesHold(600003));
    save().SpiritNow = 5;
    EXPECT_TRUE(RedPointRules::ActivityRulesHold(600003));

    // No attempt limit: the current level's unlock map and spirit cost.
    main.m_TimesMax = 0;
    auto level = std::make_shared<BattleActivityInfoData>();
    level->m_UnlockLevel = 20;
    level->m_Cost = 5;
    BattleActivityInfoData::BattleActivityInfoMap[600003] = {level};
    info.LevelIndex = 0;
    SetIdleMap(19);
    EXPECT_FALSE(RedPointRules::ActivityRulesHold(600003));
    SetIdleMap(20);
    EXPECT_TRUE(RedPointRules::ActivityRulesHold(600003));
    info.Progress = 100;
    EXPECT_FALSE(RedPointRules::ActivityRulesHold(600003));
    info.Progress = 0;
    info.LevelIndex = 1;  // past the level list
    EXPECT_FALSE(RedPointRules::ActivityRulesHold(600003));
}

TEST_F(RedPointRulesTest, DeckButton) {
    save().deckInfos = {PlayerDataSave::DeckInfo{}};
    save().DeckIndex = 0;
    auto& deck = save().deckInfos[0];
    struct Case {
        std::array<int, 6> heroes;
        std::array<int, 3> weapons;
        double heroRecord, weaponRecord;
        bool shown, due;
    } cases[] = {
        {{1, 2, 0, -1, -1, -1}, {5, 0, 0}, 2, 1, true, false},  // 2 not above 2 heroes, 1 not above 1 weapon
        {{1, 2, 0, -1, -1, -1}, {5, 0, 0}, 3, 1, true, true},   // a third hero for the open slot
        {{1, 2, 0, -1, -1, -1}, {5, 0, 0}, 2, 2, true, true},   // a second weapon
        {{1, 2, 3, -1, -1, -1}, {5, 0, 0}, 4, 1, true, false},  // no open hero slot left
        {{1, 0, 0, -1, -1, -1}, {5, 6, 7}, 1, 4, true, false},  // three weapons held
        {{1, 0, 0, -1, -1, -1}, {5, 0, 0}, 1, 1, false, false},
    };
    for (const Case& c : cases) {
        deck.Deck_HeroIds = c.heroes;
        deck.Deck_WeaponIds = c.weapons;
        save().Records[int(Achievment::Type::UnlockHeroNum)] = c.heroRecord;
        save().Records[int(Achievment::Type::UnlockWeaponNum)] = c.weaponRecord;
        const RedPointRules::DeckButton d = RedPointRules::Deck();
        EXPECT_EQ(d.shown, c.shown) << c.heroRecord << " " << c.weaponRecord;
        if (c.shown) {
            EXPECT_EQ(d.due, c.due) << c.heroRecord << " " << c.weaponRecord;
        }
    }
}

}  // namespace
