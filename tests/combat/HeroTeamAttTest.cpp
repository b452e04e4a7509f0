/*
 * Checks how hero records become team totals. RecountHeroBaseAtt fills the static TotalHeroAtt
 * from the heroes in the save, using the hero, level and rank tables, and the accessors then layer
 * a flat amount, the hero bonus block and a preset deck on top. The fixture swaps in small tables
 * and clears the static total and the CountItemValue hook before and after each test. A recount
 * must come before the totals are read, unless a test fills them by hand.
 */
#include "combat/HeroTeamAtt.h"

#include <gtest/gtest.h>

#include "CombatTestSupport.h"
#include "data/HeroData.h"
#include "data/HeroItemData.h"
#include "data/HeroLevelData.h"

namespace {

using combattest::AttFixture;

// Hero 1: base 100 attack, 20 automatic attack, 1000 hit points, 10 offline gold, growth 50 % of
// the level row's adds. Level row 3 adds 40 / 10 / 200 / 4.
class HeroTeamAttTest : public AttFixture {
protected:
    // The tables and the id list are globals, so they are copied before being replaced and put
    // back in TearDown ahead of the base class's own cleanup.
    void SetUp() override {
        AttFixture::SetUp();
        savedHeroes = DataTables::HeroTable;
        savedLevels = DataTables::HeroLevelTable;
        savedIds = HeroData::HeroIDs;
        DataTables::HeroTable.emplace();
        DataTables::HeroLevelTable.emplace();
        HeroData::HeroIDs = {1, 2};
        for (int id : {1, 2}) {
            auto h = std::make_shared<HeroData>();
            h->m_Id = id;
            h->m_BaseAttack = 100;
            h->m_BaseAutoAttack = 20;
            h->m_BaseHP = 1000;
            h->m_BaseOfflineGold = 10;
            h->m_AttackAdd = h->m_AutoAttackAdd = h->m_HPAdd = h->m_OfflineGoldAdd = 50;
            (*DataTables::HeroTable)[id] = h;
        }
        level = std::make_shared<HeroLevelData>();
        level->m_Level = 3;
        level->m_AttackAdd = 40;
        level->m_AutoAttackAdd = 10;
        level->m_HPAdd = 200;
        level->m_OfflineGoldAdd = 4;
        // The star factor applies when the first gold cost is 0, so 500 keeps it off until a test
        // changes this shared row.
        level->GoldCostList = {500};
        (*DataTables::HeroLevelTable)[3] = level;
        // Hero rank 2 gives the factor 1 + 20 / 100 = 1.2, and the row for star rank 1 gives 1.1.
        Rank(2, 0);
        (*DataTables::RankInfoTable)[2]->m_HeroCard_Add = 20;
        Rank(1, 0);
        (*DataTables::RankInfoTable)[1]->m_HeroStar_AttAdd = 10;
        HeroTeamAtt::TotalHeroAtt.reset();
        HeroTeamAtt::CountItemValue = nullptr;
    }
    void TearDown() override {
        DataTables::HeroTable = savedHeroes;
        DataTables::HeroLevelTable = savedLevels;
        HeroData::HeroIDs = savedIds;
        HeroTeamAtt::TotalHeroAtt.reset();
        HeroTeamAtt::CountItemValue = nullptr;
        AttFixture::TearDown();
    }
    PlayerDataSave::HeroInfo& Hero(int id, int lv, int rank, int star) {
        PlayerDataSave::HeroInfo h(id);
        h.HeroLevel = lv;
        h.HeroRank = rank;
        h.StarRank = star;
        PlayerDataSave::Save->HeroInfos[id] = h;
        return PlayerDataSave::Save->HeroInfos[id];
    }
    std::shared_ptr<HeroLevelData> level;
    std::optional<TableOf<HeroData>> savedHeroes;
    std::optional<TableOf<HeroLevelData>> savedLevels;
    std::vector<int> savedIds;
};

TEST_F(HeroTeamAttTest, OnlyUnownedHeroesGiveZeroTotals) {
    // Hero level 0 means not owned, so rank 2 has nothing to multiply. The automatic attack still
    // reads 8, a flat amount its accessor adds, and the drop gold factor rests at 1.
    Hero(1, 0, 2, 0);
    HeroTeamAtt::RecountHeroBaseAtt();
    EXPECT_EQ(HeroTeamAtt::TotalHeroAtt_Attack(), 0);
    EXPECT_EQ(HeroTeamAtt::TotalHeroAtt_HP(), 0);
    EXPECT_EQ(HeroTeamAtt::TotalHeroAtt_OfflineGold(), 0);
    EXPECT_EQ(HeroTeamAtt::TotalHeroAtt_AutoAttack(), 8);
    EXPECT_EQ(HeroTeamAtt::TotalHeroAtt_DropGoldAdd(), 1);
}

TEST_F(HeroTeamAttTest, RankFactorInSinglePrecisionAndNoStarBelowTopLevel) {
    Hero(1, 3, 2, 1);
    Hero(2, 0, 2, 1);  // not owned
    HeroTeamAtt::RecountHeroBaseAtt();
    // The rank factor is a float widened to double. 1.2f lies slightly above 1.2, so a plain 1.2
    // would miss the tolerance of EXPECT_DOUBLE_EQ.
    const BaseAtt& t = *HeroTeamAtt::TotalHeroAtt;
    // (100 + 40 x 50 / 100) x 1.2f; the first gold cost is 500, so no star factor.
    EXPECT_DOUBLE_EQ(t.Attack, 120.0 * double(1.2f));
    EXPECT_DOUBLE_EQ(t.AutoAttack, 25.0 * double(1.2f));   // 20 + 10 x 0.5
    EXPECT_DOUBLE_EQ(t.Hp, 1100.0 * double(1.2f));         // 1000 + 200 x 0.5
    EXPECT_DOUBLE_EQ(t.OfflineGold, 12.0 * double(1.2f));  // 10 + 4 x 0.5
    EXPECT_DOUBLE_EQ(HeroTeamAtt::TotalHeroAtt_AutoAttack(), 25.0 * double(1.2f) + 8);
}

TEST_F(HeroTeamAttTest, StarAndItemsApplyWhereTheyBelong) {
    level->GoldCostList = {0};
    Hero(1, 3, 2, 1);
    // The item id is hero id x 100 + slot, so 101 and 104 are slots 1 and 4 of hero 1. The hook
    // takes the place of the equipment rule.
    HeroTeamAtt::CountItemValue = [](int item, int, int) {
        return item == 101 ? 2.0 : item == 104 ? 1.25 : 1.0;  // slot 1 doubles attack, slot 4 gold
    };
    HeroTeamAtt::RecountHeroBaseAtt();
    const BaseAtt& t = *HeroTeamAtt::TotalHeroAtt;
    EXPECT_DOUBLE_EQ(t.Attack, 120.0 * double(1.2f) * 2.0 * double(1.1f));
    EXPECT_DOUBLE_EQ(t.Hp, 1100.0 * double(1.2f) * double(1.1f));
    EXPECT_DOUBLE_EQ(t.OfflineGold, 12.0 * double(1.2f));  // neither star nor item
    EXPECT_DOUBLE_EQ(HeroTeamAtt::TotalHeroAtt_DropGoldAdd(), 1.25);
}

TEST_F(HeroTeamAttTest, EquipmentFactorComesFromTheSlotRule) {
    // SetUp does not cover the item table, so this test saves and restores it itself.
    // CountItemValue stays null, which leaves the real slot rule in force.
    auto savedItems = DataTables::HeroItemTable;
    DataTables::HeroItemTable.emplace();
    auto piece = std::make_shared<HeroItemData>();
    piece->m_UserID = 1;
    (*DataTables::HeroItemTable)[101] = piece;
    PlayerDataSave::HeroInfo& h = Hero(1, 3, 2, 0);
    h.ItemNumList = {7, 0, 0, 0};
    h.ItemLevelList = {1, 0, 0, 0};
    h.ItemPointList = {7, 0, 0, 0};
    HeroTeamAtt::RecountHeroBaseAtt();
    // 7 points in the attack slot: (7 / 2 + 100) / 100 = 1.035.
    EXPECT_DOUBLE_EQ(HeroTeamAtt::TotalHeroAtt->Attack, 120.0 * double(1.2f) * 1.035);
    EXPECT_DOUBLE_EQ(HeroTeamAtt::TotalHeroAtt->Hp, 1100.0 * double(1.2f));
    DataTables::HeroItemTable = savedItems;
}

TEST_F(HeroTeamAttTest, BonusBlockAndPresetShapeTheProperties) {
    HeroTeamAtt::TotalHeroAtt.emplace();
    HeroTeamAtt::TotalHeroAtt->Hp = 1000;
    HeroTeamAtt::TotalHeroAtt->Attack = 50;
    HeroTeamAtt::TotalHeroAtt->OfflineGold = 7;
    // The three numbers are attack, hit points and automatic attack, in that order.
    const TempDeckInfo preset("null", "null", "10,20,30");
    WeaponAttInfo::PresetDeck = &preset;
    EXPECT_EQ(HeroTeamAtt::TotalHeroAtt_HP(), 1000);  // no block yet: plain, preset not consulted
    EXPECT_EQ(HeroTeamAtt::TotalHeroAtt_Attack(), 50);

    HeroAttInfo block;
    block.RoadBlockHPAdd = 20;
    block.CutRoadblockHP = 50;
    WeaponAttInfo::HeroBlock = &block;
    // A preset value replaces the result outright, so the block's 20 and 50 have no effect.
    // Offline gold has no preset value and keeps its 7.
    EXPECT_EQ(HeroTeamAtt::TotalHeroAtt_HP(), 20);  // the preset, exactly
    EXPECT_EQ(HeroTeamAtt::TotalHeroAtt_Attack(), 10);
    EXPECT_EQ(HeroTeamAtt::TotalHeroAtt_AutoAttack(), 30);  // no + 8
    EXPECT_EQ(HeroTeamAtt::TotalHeroAtt_OfflineGold(), 7);

    const TempDeckInfo none;
    WeaponAttInfo::PresetDeck = &none;
    EXPECT_EQ(HeroTeamAtt::TotalHeroAtt_HP(), 600);  // 1000 x 1.2 x 0.5
    EXPECT_EQ(HeroTeamAtt::TotalHeroAtt_AutoAttack(), 8);
}

}  // namespace
