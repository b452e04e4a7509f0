/*
 * Runs DataManager's hero, weapon, turret, equipment, card, skill and deck operations against
 * small hand-built tables. The fixture fills the tables and the save records; a case then sets the
 * few fields it needs, calls the operation and reads back the save, the saved mark, the
 * achievement reports and the rebuilds that were asked for. Refusals, prices, reward values and
 * quality ranges run as parameterized cases. Tables, tech bonuses, team totals, the active hero
 * and the forget cost are process-wide statics, so set-up has to establish them before a case, and
 * tear-down resets those that would disturb the next one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "GameRecorders.h"
#include "ProfileOpsTestSupport.h"
#include "combat/HeroTeamAtt.h"
#include "combat/Tech.h"
#include "data/DataTables.h"
#include "data/Global.h"
#include "data/HeroData.h"
#include "data/HeroItemData.h"
#include "data/HeroLevelData.h"
#include "data/ItemData.h"
#include "data/RankInfoData.h"
#include "data/WeaponData.h"
#include "engine/core/Random.h"
#include "hero/HeroController.h"
#include "profile/Achievment.h"
#include "profile/DataManager.h"
#include "profile/LootGrantSeam.h"
#include "profile/PlayerDataSave.h"

namespace {

// The kinds of rebuild a case can observe. RecountHeroBaseAtt is deduced from the team totals in
// rebuilds(); the other two are recorded by the hero object.
enum class Rebuild { RecountHeroBaseAtt, RecreatWeaponInfo, RecreatWeaponInfoForced };

// The hero as the profile operations reach it: records the deck rebuilds it is asked for.
class RecordingHero : public HeroController {
public:
    // Kept in call order, so a case can compare the whole sequence. GoogleTest builds a new
    // fixture for each test, so the list starts empty.
    std::vector<Rebuild> calls;
    // Records the request without calling the base version, so no weapon is built. The flag picks
    // the entry, which lets a case tell a forced rebuild from a plain one.
    void RecreatWeaponInfo(bool ForceInitWeapon) override {
        calls.push_back(ForceInitWeapon ? Rebuild::RecreatWeaponInfoForced : Rebuild::RecreatWeaponInfo);
    }
};
using Kind = Achievment::Type;

// The quality is the index into the price and card lists of a row: hero 1 pays the first entry,
// hero 3 the second.
constexpr int Hero1 = 1;    // quality 0
constexpr int Hero3 = 3;    // quality 1
constexpr int Weapon5 = 5;  // quality 0
constexpr int Turret = 10301;
// The id is hero * 100 + slot counted from one, while the lists in HeroInfo count from zero: 102
// belongs to ItemLevelList[1] of hero 1.
constexpr int EquipHero1Slot2 = 102;  // hero 1, slot index 1

// Leaves out reports marked isInit. Nothing is cleared here, so the result is a running total for
// the case: a second call that still gives 1 means no further report came in between.
int CountReports(Kind kind) {
    int n = 0;
    for (const auto& r : AchievmentTestAccess::Reports())
        if (!r.isInit && r.type == kind) ++n;
    return n;
}

// Hero levels 1..4 (level 4 is the top: no row 5), ranks 1..3, hero 1 and 3, weapon 5, one
// turret, one equipment row, coins and turret parts.
class ProgressionTest : public profiletest::ProfileOpsTest {
public:
    // Tables are emplaced anew and record maps are cleared before they are filled, so a case sees
    // exactly the rows and records set here.
    void SetUp() override {
        ProfileOpsTest::SetUp();
        DataTables::HeroTable.emplace();
        AddHero(Hero1, 0);
        AddHero(Hero3, 1);
        // The id list is kept apart from the table and has to name the same heroes, since a random
        // card is expected to go to one of them.
        HeroData::HeroIDs = {Hero1, Hero3};
        DataTables::WeaponTable.emplace();
        auto weapon = std::make_shared<WeaponData>();
        weapon->m_Quality = 0;
        (*DataTables::WeaponTable)[Weapon5] = weapon;
        WeaponData::WeaponIDs = {Weapon5};

        DataTables::HeroLevelTable.emplace();
        // Entry level - 1 is the price of leaving that level: 100 leads from 1 to 2, 200 from 2 to
        // 3, 300 from 3 to 4. Quality 1 pays double. The 0 of level 4 does not make a free step,
        // because the missing row 5 already refuses it.
        const double prices[] = {100, 200, 300, 0};
        for (int level = 1; level <= 4; ++level) {
            auto row = std::make_shared<HeroLevelData>();
            row->m_Level = level;
            row->GoldCostList = {prices[level - 1], prices[level - 1] * 2};
            (*DataTables::HeroLevelTable)[level] = row;
        }
        DataTables::RankInfoTable.emplace();
        for (int rank = 1; rank <= 3; ++rank) {
            auto row = std::make_shared<RankInfoData>();
            row->m_Rank = rank;
            // The row that counts is that of the rank to be reached. From rank 1, row 2 asks 10
            // cards of hero 1 and 6 of the weapon, so 9 and 5 are refused.
            row->CardNumList_Hero = {rank * 5, rank * 8};  // row 2: 10 cards for quality 0
            row->CardNumList_Weapon = {rank * 3, rank * 6};
            // Star prices are read from the next rank's row too: star 1 to 2 costs 2000 for
            // quality 0. The zeros of row 3 mean that there is no price, so the step from star 2
            // is refused however much gold there is.
            row->StarGoldList_Hero =
                rank < 3 ? std::vector<double>{1000.0 * rank, 3000.0 * rank} : std::vector<double>{0, 0};
            // The turret terms are the same in the three rows, so the turret cases can set parts
            // and team level without regard to which row is read.
            row->m_TurretRank_Cost = 20;
            row->m_TurretRank_TeamLevel = 5;
            (*DataTables::RankInfoTable)[rank] = row;
        }
        DataTables::HeroItemTable.emplace();
        auto equip = std::make_shared<HeroItemData>();
        equip->m_UserID = Hero1;
        equip->AddAttList.resize(12);
        // Prices run from 10 to 120, and entry level - 1 pays for the step up from that level: 10
        // to 11 costs entry 9, which is 100. Entries 10 and 11 exist as well, so a refusal at
        // level 11 comes from the level cap and not from the end of the list.
        for (int i = 0; i < 12; ++i) equip->AddAttList[size_t(i)].GoldCost = 10 * (i + 1);
        (*DataTables::HeroItemTable)[EquipHero1Slot2] = equip;
        DataTables::ItemTable.emplace();
        for (int id : {Global::EquipCoinItemID, Global::TurretUpgradeItemID})
            (*DataTables::ItemTable)[id] = std::make_shared<ItemData>();

        save().HeroInfos.clear();
        save().HeroInfos[Hero1] = PlayerDataSave::HeroInfo(Hero1);
        save().HeroInfos[Hero3] = PlayerDataSave::HeroInfo(Hero3);
        save().WeaponInfos.clear();
        save().WeaponInfos[Weapon5] = PlayerDataSave::WeaponInfo(Weapon5);
        save().TurretInfos.clear();
        save().TurretInfos[Turret] = PlayerDataSave::TurretInfo(Turret);
        // Five decks make 0 to 4 the valid deck indexes, which the deck cases probe at 4, 5 and
        // -1.
        save().deckInfos = std::vector<PlayerDataSave::DeckInfo>(5);
        save().DeckIndex = 0;
        Tech::TechAttMap.clear();
        // Has to be empty at the start, because rebuilds() takes existing totals as the sign of a
        // recount. Totals left over from before would report one that never ran.
        HeroTeamAtt::TotalHeroAtt.reset();
        // The static pointer refers to a member of this fixture, so TearDown has to clear it
        // before the object is destroyed.
        HeroController::Active = &heroObject;
        LootGrantSeam::ResetStatics();
        // A fixed seed makes the random draws repeat from run to run.
        engine::Random::InitState(7);
    }
    // Clears this fixture's statics before the base tear-down. ForgetSkillCost is set by single
    // cases and not by SetUp, so without the reset here its value would carry over into the next
    // case.
    void TearDown() override {
        Tech::TechAttMap.clear();
        HeroTeamAtt::TotalHeroAtt.reset();
        HeroController::Active = nullptr;
        LootGrantSeam::ResetStatics();
        Global::ForgetSkillCost = 0;
        ProfileOpsTest::TearDown();
    }
    // Assigns the row under its id, so a second call replaces the first. HeroRankQualityMissing
    // uses this to give hero 3 quality 2, an index past the two entries of the card lists.
    static void AddHero(int id, int quality) {
        auto row = std::make_shared<HeroData>();
        row->m_Quality = quality;
        (*DataTables::HeroTable)[id] = row;
    }
    // Static, so that the refusal lambdas, which have no fixture object, can reach the record. The
    // reference points into the save. An id without a record gets one created by operator[], so a
    // mistyped id changes the profile instead of failing.
    static PlayerDataSave::HeroInfo& hero(int id = Hero1) { return save().HeroInfos[id]; }
    static PlayerDataSave::WeaponInfo& weapon() { return save().WeaponInfos[Weapon5]; }
    static PlayerDataSave::TurretInfo& turret() { return save().TurretInfos[Turret]; }
    // The team recount shows as team totals that exist; the deck rebuilds as the hero's calls.
    std::vector<Rebuild> rebuilds() const {
        // The recount is put first whatever the real order was, and it appears once however often
        // it ran, since only the existence of the totals can be seen. The hero's calls keep their
        // own order and number.
        std::vector<Rebuild> all;
        if (HeroTeamAtt::TotalHeroAtt) all.push_back(Rebuild::RecountHeroBaseAtt);
        all.insert(all.end(), heroObject.calls.begin(), heroObject.calls.end());
        return all;
    }
    RecordingHero heroObject;
};

// --- Refusals: false, and the profile byte-for-byte as it was, unsaved, nothing rebuilt ---

struct Refusal {
    const char* name;
    // Brings about the state that forbids the operation. It runs before the profile text is taken,
    // so its own edits do not count as changes.
    std::function<void()> arrange;
    // Runs the operation and passes on its result. Operations without a result return false by
    // hand, which leaves the unchanged profile as the real check.
    std::function<bool()> act;
};
// GoogleTest finds this overload by the parameter's type and prints the name in place of the raw
// bytes. It has to stay in the namespace of Refusal to be found.
void PrintTo(const Refusal& c, std::ostream* os) {
    *os << c.name;
}

// ProgressionTest already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class RefusalTest : public ProgressionTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusalTest, ChangesNothing) {
    GetParam().arrange();
    // Taken between arrange and act, so the comparison below covers the operation alone. Comparing
    // the whole text also catches a change to a field the case does not think of.
    const std::string before = Json();
    EXPECT_FALSE(GetParam().act());
    EXPECT_EQ(Json(), before);
    EXPECT_FALSE(Saved());
    EXPECT_TRUE(rebuilds().empty());
}

using PT = ProgressionTest;
// Several shortages are by exactly one, such as 99 gold of 100, 9 cards of 10 or 19 parts of 20,
// so a comparison that is off by one fails here. Cases at a top level or rank give plenty instead,
// so that only the cap can refuse them.
INSTANTIATE_TEST_SUITE_P(
    Limits, RefusalTest,
    ::testing::Values(
        Refusal{"LevelUpShortOfGold", [] { PT::hero().HeroLevel = 1, PT::save().Gold = 99; },
                [] { return DataManager::HeroLevelup(Hero1); }},
        Refusal{"LevelUpAtTopLevel", [] { PT::hero().HeroLevel = 4, PT::save().Gold = 1e9; },
                [] { return DataManager::HeroLevelup(Hero1); }},
        Refusal{"LevelUpWithoutRecord", [] { PT::save().Gold = 1e9; },
                [] { return DataManager::HeroLevelup(77); }},
        Refusal{"PressWithoutGold", [] { PT::hero().HeroLevel = 1, PT::save().Gold = 0; },
                [] { return DataManager::HeroLevelup_Press(Hero1); }},
        Refusal{"StarShortOfGold", [] { PT::save().Gold = 999; },
                [] { return DataManager::HeroStarRankUp(Hero1); }},
        Refusal{"StarRowWithoutPrices", [] { PT::hero().StarRank = 2, PT::save().Gold = 1e9; },
                [] { return DataManager::HeroStarRankUp(Hero1); }},
        Refusal{"HeroRankNineCards", [] { PT::hero().HeroRank = 1, PT::hero().CardNum = 9; },
                [] { return DataManager::HeroRankUp(Hero1); }},
        Refusal{"HeroRankAtTop", [] { PT::hero().HeroRank = 3, PT::hero().CardNum = 999; },
                [] { return DataManager::HeroRankUp(Hero1); }},
        Refusal{"HeroRankQualityMissing",
                [] { PT::AddHero(Hero3, 2), PT::hero(Hero3).HeroRank = 1, PT::hero(Hero3).CardNum = 999; },
                [] { return DataManager::HeroRankUp(Hero3); }},
        Refusal{"WeaponRankShortOfCards", [] { PT::weapon().WeaponRank = 1, PT::weapon().CardNum = 5; },
                [] { return DataManager::WeaponRankUp(Weapon5); }},
        Refusal{"TurretRankTeamTooLow",
                [] { PT::save().ItemNums[Global::TurretUpgradeItemID] = 20, PT::save().TeamLevel = 4; },
                [] { return DataManager::TurretRankUp(Turret); }},
        Refusal{"TurretRankShortOfParts",
                [] { PT::save().ItemNums[Global::TurretUpgradeItemID] = 19, PT::save().TeamLevel = 9; },
                [] { return DataManager::TurretRankUp(Turret); }},
        Refusal{"EquipAtTopLevel",
                [] { PT::hero().ItemLevelList[1] = 11, PT::save().ItemNums[Global::EquipCoinItemID] = 999; },
                [] { return DataManager::HeroItemLevelup(EquipHero1Slot2); }},
        Refusal{"EquipEmptySlot", [] { PT::save().ItemNums[Global::EquipCoinItemID] = 999; },
                [] { return DataManager::HeroItemLevelup(EquipHero1Slot2); }},
        Refusal{"EquipShortOfAFractionalPrice",
                [] {
                    // Level 1 reads entry 0, whose price becomes 10.5 for this case. Ten coins are
                    // too few, although a successful purchase would take only 10.
                    PT::hero().ItemLevelList[1] = 1, PT::save().ItemNums[Global::EquipCoinItemID] = 10;
                    (*DataTables::HeroItemTable)[EquipHero1Slot2]->AddAttList[0].GoldCost = 10.5;
                },
                [] { return DataManager::HeroItemLevelup(EquipHero1Slot2); }},
        Refusal{"EquipShortOfCoins",
                [] { PT::hero().ItemLevelList[1] = 10, PT::save().ItemNums[Global::EquipCoinItemID] = 99; },
                [] { return DataManager::HeroItemLevelup(EquipHero1Slot2); }},
        Refusal{"HeroSkillAtCap",
                [] {
                    // Rank 4 gives three rank points, and the first skill holds them. Without
                    // equipment points a hero skill stops at level 3.
                    PT::hero().HeroRank = 4, PT::hero().SkillLevelList = {3, 0, 0, 0};
                },
                [] { return DataManager::HeroSkillLevelUp(Hero1, 101); }},
        Refusal{"HeroSkillNoFreePoint",
                [] {
                    // The same spent points, but the second skill stands at 0, well below the cap,
                    // so here it is the missing point that refuses.
                    PT::hero().HeroRank = 4, PT::hero().SkillLevelList = {3, 0, 0, 0};
                },
                [] { return DataManager::HeroSkillLevelUp(Hero1, 102); }},
        Refusal{"WeaponSlot4NeedsTwoPoints", [] { PT::weapon().WeaponRank = 2; },
                [] { return DataManager::WeaponSkillLevelUp(Weapon5, Weapon5 * 1000 + 4); }},
        Refusal{"WeaponSkillAtThree",
                [] {
                    // Rank 16 gives 15 points and only three are used, so the refusal comes from
                    // the cap of three on a weapon skill.
                    PT::weapon().WeaponRank = 16, PT::weapon().SkillLevelList = {3, 0, 0, 0};
                },
                [] { return DataManager::WeaponSkillLevelUp(Weapon5, Weapon5 * 1000 + 1); }},
        Refusal{"TurretSkillNoPoint", [] {},
                [] { return DataManager::TurretSkillLevelUp(Turret, Turret * 1000 + 1); }},
        Refusal{"ForgetSkillAtZero", [] { PT::save().Diamond = 100; },
                [] { return DataManager::HeroForgetSkill(Hero1, 101, true); }},
        Refusal{
            "ForgetShortOfDiamonds",
            [] { Global::ForgetSkillCost = 5, PT::save().Diamond = 4, PT::weapon().SkillLevelList[0] = 2; },
            [] { return DataManager::WeaponForgetSkill(Weapon5, Weapon5 * 1000 + 1, true); }},
        Refusal{"DeckMemberOntoEmptySlot",
                [] { PT::save().deckInfos[0].Deck_HeroIds = {Hero1, 0, 0, -1, -1, -1}; },
                [] {
                    // Hero 1 already stands in slot 0 and slot 2 holds 0, which is an empty slot.
                    // A member can only change places with another member, so the deck has to stay
                    // as it is.
                    DataManager::SetDeckHeroID(Hero1, 2);
                    return false;
                }},
        Refusal{"DeckIndexOutside", [] {},
                [] {
                    // The two indexes just outside the five decks; DeckIndex has to stay at 0.
                    DataManager::SetDeckIndex(5);
                    DataManager::SetDeckIndex(-1);
                    return false;
                }}));

// --- Prices ---

struct PriceCase {
    const char* name;
    // A percentage, in the form the tech bonus map holds it.
    double reduction;
    double base;
    // The expected result: base * (1 - reduction / 100), with the reduction held to 50 and the
    // price raised to at least 1. So 25 turns 1000 into 750, 70 counts as 50 and gives 500, and
    // 0.4 becomes 1.
    double price;
};
void PrintTo(const PriceCase& c, std::ostream* os) {
    *os << c.name;
}
class PriceTest : public ProgressionTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(PriceTest, ResearchCutsTheGoldPriceToHalfAtMost) {
    // Written straight into the bonus map that SetUp cleared, so no study or tech row is needed
    // and no other bonus takes part.
    Tech::TechAttMap[Tech::AttEnum::ReduceHeroUpgradeGoldPercent] = GetParam().reduction;
    EXPECT_DOUBLE_EQ(DataManager::HeroUpgradeGoldPrice(GetParam().base), GetParam().price);
}
INSTANTIATE_TEST_SUITE_P(Research, PriceTest,
                         ::testing::Values(PriceCase{"Reduction70StopsAtHalf", 70, 1000, 500},
                                           PriceCase{"Reduction50", 50, 1000, 500},
                                           PriceCase{"Reduction25", 25, 1000, 750},
                                           PriceCase{"SmallPriceRaisedToOne", 0, 0.4, 1}));

// --- Levels, stars and ranks ---

TEST_F(ProgressionTest, HeldButtonRaisesAsManyLevelsAsGoldAllows) {
    hero().HeroLevel = 1;
    save().Gold = 300;  // levels 1->2 and 2->3, not 3->4
    // One press goes on buying until the gold runs out. It returns true because at least one level
    // was gained, even though the next one could not be paid.
    EXPECT_TRUE(DataManager::HeroLevelup_Press(Hero1));
    EXPECT_EQ(hero().HeroLevel, 3);
    EXPECT_EQ(save().Gold, 0);
    EXPECT_TRUE(Saved());
    EXPECT_EQ(rebuilds(), std::vector<Rebuild>{Rebuild::RecountHeroBaseAtt});
    // One report per level gained, not one per press.
    EXPECT_EQ(CountReports(Kind::HighestHeroLevel), 2);
}

TEST_F(ProgressionTest, LevelPriceFollowsTheHeroQuality) {
    // The price row is that of the level being left. Row 2 holds 200 and 400, and quality 1 picks
    // 400; a lookup by the next level would ask 600 and be refused.
    hero(Hero3).HeroLevel = 2;
    save().Gold = 400;  // quality 1 pays 400 at level 2
    EXPECT_TRUE(DataManager::HeroLevelup(Hero3));
    EXPECT_EQ(hero(Hero3).HeroLevel, 3);
    EXPECT_EQ(save().Gold, 0);
}

TEST_F(ProgressionTest, StarRankPaysGoldAndRefreshesTheDeck) {
    hero().StarRank = 1;
    save().Gold = 2500;
    EXPECT_TRUE(DataManager::HeroStarRankUp(Hero1));  // row 2: 2000 for quality 0
    EXPECT_EQ(hero().StarRank, 2);
    EXPECT_EQ(save().Gold, 500);
    // A star also asks the active hero for a forced rebuild, which the level-up case above does
    // not expect.
    EXPECT_EQ(rebuilds(),
              (std::vector<Rebuild>{Rebuild::RecountHeroBaseAtt, Rebuild::RecreatWeaponInfoForced}));
}

TEST_F(ProgressionTest, RankUpKeepsTheCards) {
    hero().HeroRank = 1;
    hero().CardNum = 10;
    EXPECT_TRUE(DataManager::HeroRankUp(Hero1));
    EXPECT_EQ(hero().HeroRank, 2);
    // Cards are a threshold and not a price. The ten that met row 2 still count towards rank 3,
    // whose row asks 15.
    EXPECT_EQ(hero().CardNum, 10);
    weapon().WeaponRank = 1;
    weapon().CardNum = 6;
    EXPECT_TRUE(DataManager::WeaponRankUp(Weapon5));
    EXPECT_EQ(weapon().WeaponRank, 2);
    EXPECT_EQ(weapon().CardNum, 6);
    EXPECT_TRUE(Saved());
}

TEST_F(ProgressionTest, TurretRankSpendsItsParts) {
    save().ItemNums[Global::TurretUpgradeItemID] = 25;
    // Exactly the team level the row asks for; 4 is refused.
    save().TeamLevel = 5;
    EXPECT_TRUE(DataManager::TurretRankUp(Turret));
    EXPECT_EQ(turret().Rank, 2);
    // Unlike cards, parts are spent: 25 less 20 leaves 5.
    EXPECT_EQ(DataManager::GetItemNum(Global::TurretUpgradeItemID), 5);
    EXPECT_EQ(CountReports(Kind::TurretMaxRank), 1);
}

// The limit equals the argument but does not go below 3, so 1 and 3 give the same answer and 4 is
// the first value to raise it.
TEST_F(ProgressionTest, TurretLevelLimit) {
    EXPECT_EQ(DataManager::GetTurretLevelLimit(1), 3);
    EXPECT_EQ(DataManager::GetTurretLevelLimit(3), 3);
    EXPECT_EQ(DataManager::GetTurretLevelLimit(4), 4);
    EXPECT_EQ(DataManager::GetTurretLevelLimit(6), 6);
}

// --- Cards and equipment ---

TEST_F(ProgressionTest, TheFirstCardUnlocksTheSecondOnlyCounts) {
    DataManager dm;
    // The first card makes the hero owned: level and rank become 1 and the unlock is reported.
    dm.GetHeroCard(Hero3);
    EXPECT_EQ(hero(Hero3).CardNum, 1);
    EXPECT_EQ(hero(Hero3).HeroLevel, 1);
    EXPECT_EQ(hero(Hero3).HeroRank, 1);
    EXPECT_EQ(CountReports(Kind::UnlockHeroNum), 1);
    // Raised by hand so that a second unlock would show, as it would put the level back to 1.
    hero(Hero3).HeroLevel = 2;
    dm.GetHeroCard(Hero3);
    EXPECT_EQ(hero(Hero3).CardNum, 2);
    EXPECT_EQ(hero(Hero3).HeroLevel, 2);
    EXPECT_EQ(CountReports(Kind::UnlockHeroNum), 1);
    EXPECT_EQ(CountReports(Kind::HeroCardNum), 2);

    dm.GetWeaponCard(0);  // random: the only weapon
    EXPECT_EQ(weapon().CardNum, 1);
    EXPECT_EQ(weapon().WeaponRank, 1);
    dm.GetWeaponCard(Weapon5);
    EXPECT_EQ(weapon().CardNum, 2);
    EXPECT_TRUE(Saved());
    // Only the first card of each waits for the reveal.
    EXPECT_EQ(LootGrantSeam::NewHeroID, (std::vector<int>{Hero3}));
    EXPECT_EQ(LootGrantSeam::NewWeaponID, (std::vector<int>{Weapon5}));
}

TEST_F(ProgressionTest, ARandomHeroCardGoesToATableHero) {
    DataManager dm;
    // Here -1 asks for a random hero. Which one is drawn is left open, so the case checks the sum
    // over both heroes and then follows the id in the reveal list.
    dm.GetHeroCard(-1);
    EXPECT_EQ(hero(Hero1).CardNum + hero(Hero3).CardNum, 1);
    // ASSERT ends the test here if the list is empty, since the next check reads its first
    // element.
    ASSERT_EQ(LootGrantSeam::NewHeroID.size(), 1u);
    EXPECT_EQ(hero(LootGrantSeam::NewHeroID[0]).CardNum, 1);  // the drawn hero is revealed
}

struct ItemValueCase {
    const char* name;
    // Two forms are decoded. Small values are hero * 100 + slot, with the points rolled: 304 is
    // hero 3, fourth slot, index 3. Larger ones are hero * 10000 + slot * 100 + points: 10215 is
    // hero 1, second slot, 15 points. The values 300, 9999 and 10000 grant nothing.
    int value;
    int hero;
    int slot;  // -1: nothing granted
    // Inclusive bounds for the points. A rolled piece may bring 1 to 50; a packed one states its
    // points, so both bounds are equal.
    int lo, hi;
};
void PrintTo(const ItemValueCase& c, std::ostream* os) {
    *os << c.name;
}
class ItemValueTest : public ProgressionTest, public ::testing::WithParamInterface<ItemValueCase> {};

TEST_P(ItemValueTest, DecodesTheRewardValue) {
    const auto& c = GetParam();
    DataManager dm;
    dm.GetHeroItem(c.value);
    // Slots with points are counted over both heroes, so a piece that lands in a wrong place fails
    // inside the loop.
    int granted = 0;
    for (int h : {Hero1, Hero3})
        for (int s = 0; s < 4; ++s) {
            const int points = hero(h).ItemNumList[size_t(s)];
            if (points == 0) continue;
            ++granted;
            EXPECT_EQ(h, c.hero);
            EXPECT_EQ(s, c.slot);
            EXPECT_GE(points, c.lo);
            EXPECT_LE(points, c.hi);
        }
    // Without this count a piece that was never granted would pass, because the loop would have
    // nothing to check.
    EXPECT_EQ(granted, c.slot < 0 ? 0 : 1);
    EXPECT_TRUE(Saved());  // recount and save in every case
    EXPECT_EQ(rebuilds(), std::vector<Rebuild>{Rebuild::RecountHeroBaseAtt});
}
INSTANTIATE_TEST_SUITE_P(Values, ItemValueTest,
                         ::testing::Values(ItemValueCase{"HeroSlotRolled", 304, Hero3, 3, 1, 50},
                                           ItemValueCase{"Packed", 10215, Hero1, 1, 15, 15},
                                           ItemValueCase{"Packed3Points", 10203, Hero1, 1, 3, 3},
                                           ItemValueCase{"Nothing9999", 9999, 0, -1, 0, 0},
                                           ItemValueCase{"Nothing10000", 10000, 0, -1, 0, 0},
                                           ItemValueCase{"SlotDigitZero", 300, 0, -1, 0, 0}));

TEST_F(ProgressionTest, PiecesAddPointsAndKeepTheBest) {
    DataManager dm;
    // Both pieces go to the same slot. Their points add up to 6, the best single piece stays at 4
    // although the later one brought 2, and the level is 1 after both.
    dm.GetNewHeroItem(Hero1, 2, 4);
    dm.GetNewHeroItem(Hero1, 2, 2);
    EXPECT_EQ(hero().ItemLevelList[2], 1);
    EXPECT_EQ(hero().ItemNumList[2], 6);
    EXPECT_EQ(hero().ItemPointList[2], 4);
    // GetNewHeroItem leaves saving to its caller, whereas GetHeroItem saves, as the reward value
    // cases show.
    EXPECT_FALSE(Saved());
}

TEST_F(ProgressionTest, EquipmentRisesToElevenForItsLastPrice) {
    hero().ItemLevelList[1] = 10;
    save().ItemNums[Global::EquipCoinItemID] = 150;
    EXPECT_TRUE(DataManager::HeroItemLevelup(EquipHero1Slot2));
    EXPECT_EQ(hero().ItemLevelList[1], 11);
    EXPECT_EQ(DataManager::GetItemNum(Global::EquipCoinItemID), 50);  // AddAttList[9] costs 100
    EXPECT_TRUE(Saved());
}

TEST_F(ProgressionTest, EquipmentPaysAFractionalPriceInWholeCoins) {
    hero().ItemLevelList[1] = 1;
    (*DataTables::HeroItemTable)[EquipHero1Slot2]->AddAttList[0].GoldCost = 10.5;
    // The check uses the full price and the payment its whole part. Eleven is the fewest coins
    // that cover 10.5, yet only ten are taken.
    save().ItemNums[Global::EquipCoinItemID] = 11;
    EXPECT_TRUE(DataManager::HeroItemLevelup(EquipHero1Slot2));
    EXPECT_EQ(hero().ItemLevelList[1], 2);
    EXPECT_EQ(DataManager::GetItemNum(Global::EquipCoinItemID), 1);  // 10.5 is paid as 10
}

struct QualityCase {
    int points;
    // The ranges are 1 to 5, 6 to 15, 16 to 30 and 31 to 50 for qualities 0 to 3. Points outside
    // them, here 0 and 51, also give 0, so a result of 0 does not prove that the points are valid.
    int quality;
};
void PrintTo(const QualityCase& c, std::ostream* os) {
    *os << "points" << c.points;
}
// Works on a bare number, so it does without the profile fixture and its tables.
class QualityTest : public ::testing::TestWithParam<QualityCase> {};
TEST_P(QualityTest, FindsTheRangeOfThePoints) {
    EXPECT_EQ(DataManager::GetHeroItemQuality(GetParam().points), GetParam().quality);
}
INSTANTIATE_TEST_SUITE_P(Ranges, QualityTest,
                         ::testing::Values(QualityCase{0, 0}, QualityCase{1, 0}, QualityCase{5, 0},
                                           QualityCase{6, 1}, QualityCase{15, 1}, QualityCase{16, 2},
                                           QualityCase{30, 2}, QualityCase{31, 3}, QualityCase{50, 3},
                                           QualityCase{51, 0}));

TEST(QualityRoll, TablesKeepToTheirQualities) {
    // No fixture runs here, so the test seeds the generator itself to get the same 500 rounds each
    // time.
    engine::Random::InitState(3);
    for (int i = 0; i < 500; ++i) {
        // The argument selects a drawing table and is not itself the quality: 3 stays within 31 to
        // 50, while 4 gives the lowest range, 1 to 5.
        const int top = DataManager::CreatNewHeroItemInfo(3);
        EXPECT_GE(top, 31);
        EXPECT_LE(top, 50);
        const int low = DataManager::CreatNewHeroItemInfo(4);
        EXPECT_GE(low, 1);
        EXPECT_LE(low, 5);
        // Only the lower bound is checked: 16 is where quality 2 begins, and this draw may go
        // above its range without failing.
        const int mid = DataManager::CreatNewHeroItemInfo(2);
        EXPECT_GE(mid, 16);
    }
}

// --- Skills ---

TEST_F(ProgressionTest, SkillsAboveThreeArePaidFromEquipmentPoints) {
    hero().HeroRank = 16;  // 15 rank points
    hero().SkillLevelList = {3, 3, 3, 3};
    // An equipment level of 11 is worth two points and 6 is worth one, while 5 and 0 bring none,
    // so this row gives 2 + 2 = 4.
    hero().ItemLevelList = {11, 11, 5, 0};
    EXPECT_EQ(DataManager::GetHeroSkillPointMax_Equip(Hero1), 4);
    // A level of the fourth skill costs two points and one of the others costs one: 3 + 3 + 3 + 3
    // * 2 uses up the 15 rank points.
    EXPECT_EQ(DataManager::GetHeroSkillPointCanUse(Hero1), 0);
    EXPECT_EQ(DataManager::GetHeroSkillPointCanUse_Equip(Hero1), 4);
    EXPECT_TRUE(DataManager::HeroSkillLevelUp(Hero1, 101));
    EXPECT_TRUE(DataManager::HeroSkillLevelUp(Hero1, 101));
    EXPECT_EQ(hero().SkillLevelList[0], 5);
    EXPECT_EQ(DataManager::GetHeroSkillPointCanUse_Equip(Hero1), 2);
    // Two points are still free, so the cap is what refuses.
    EXPECT_FALSE(DataManager::HeroSkillLevelUp(Hero1, 101));  // cap 5
    EXPECT_TRUE(DataManager::HeroSkillLevelUp(Hero1, 104));   // slot 4 costs the last two
    EXPECT_EQ(DataManager::GetHeroSkillPointCanUse_Equip(Hero1), 0);
    EXPECT_TRUE(Saved());
}

TEST_F(ProgressionTest, RankPointShortfallIsTakenFromEquipment) {
    hero().HeroRank = 3;  // 2 rank points
    hero().SkillLevelList = {3, 0, 0, 0};
    hero().ItemLevelList = {6, 6, 6, 0};  // 3 equipment points
    // The rank count stops at 0 instead of showing -1; the missing point appears in the equipment
    // count on the next line.
    EXPECT_EQ(DataManager::GetHeroSkillPointCanUse(Hero1), 0);
    EXPECT_EQ(DataManager::GetHeroSkillPointCanUse_Equip(Hero1), 2);  // 3 + (2 - 3)
}

TEST_F(ProgressionTest, WeaponPointsAreNotFloored) {
    // A weapon has its rank less one in points, and the result may be negative, unlike the hero
    // count above.
    EXPECT_EQ(DataManager::GetWeaponSkillPointCanUse(Weapon5), -1);  // rank 0
    weapon().WeaponRank = 1;
    EXPECT_EQ(DataManager::GetWeaponSkillPointCanUse(Weapon5), 0);
    weapon().WeaponRank = 20;  // capped at 15
    weapon().SkillLevelList = {1, 0, 0, 2};
    // Of the 15 points, the first skill uses 1 and the fourth 2 * 2, which leaves 10.
    EXPECT_EQ(DataManager::GetWeaponSkillPointCanUse(Weapon5), 10);
}

TEST_F(ProgressionTest, WeaponSkillInTheDeckRebuildsItsWeapons) {
    weapon().WeaponRank = 3;  // 2 points
    // Deck 0 is the one SetUp selects. Raising a skill of a weapon in it asks for a forced rebuild
    // but no team recount.
    save().deckInfos[0].Deck_WeaponIds = {Weapon5, 0, 0};
    EXPECT_TRUE(DataManager::WeaponSkillLevelUp(Weapon5, Weapon5 * 1000 + 4));
    EXPECT_EQ(weapon().SkillLevelList[3], 1);
    // Compared before the forget, because the hero's list keeps growing through the case.
    EXPECT_EQ(rebuilds(), std::vector<Rebuild>{Rebuild::RecreatWeaponInfoForced});
    EXPECT_TRUE(DataManager::WeaponForgetSkill(Weapon5, Weapon5 * 1000 + 4, false));
    EXPECT_EQ(weapon().SkillLevelList[3], 0);
    // Forgetting hands back both points that the fourth skill had cost.
    EXPECT_EQ(DataManager::GetWeaponSkillPointCanUse(Weapon5), 2);
}

TEST_F(ProgressionTest, PaidForgetSpendsDiamonds) {
    Global::ForgetSkillCost = 5;
    // Exactly the cost; one diamond less is refused in the list of refusals.
    save().Diamond = 5;
    turret().SkillLevelList[1] = 2;
    EXPECT_TRUE(DataManager::TurretForgetSkill(Turret, Turret * 1000 + 2, true));
    EXPECT_EQ(save().Diamond, 0);
    // One payment clears the skill from level 2 to 0, not just one level.
    EXPECT_EQ(turret().SkillLevelList[1], 0);
    EXPECT_TRUE(rebuilds().empty());
}

// --- Decks ---

TEST_F(ProgressionTest, DeckMembersMoveBySwapping) {
    // A reference into the save, so it shows the deck as the calls below leave it.
    auto& slots = save().deckInfos[0].Deck_HeroIds;
    slots = {Hero1, 0, Hero3, -1, -1, -1};
    // Hero 1 goes from slot 0 to slot 2 and hero 3 takes its place, so neither is lost or listed
    // twice.
    DataManager::SetDeckHeroID(Hero1, 2);
    EXPECT_EQ(slots, (std::array<int, 6>{Hero3, 0, Hero1, -1, -1, -1}));
    EXPECT_TRUE(Saved());
    // Resets the saved mark, so that the check below covers the two refused calls only.
    ForgetSave();
    DataManager::SetDeckHeroID(99, 1);  // no table row
    // The slots run from 0 to 5, so 6 is the first one outside.
    DataManager::SetDeckHeroID(Hero3, 6);
    EXPECT_FALSE(Saved());
    DataManager::SetDeckIndex(4);
    EXPECT_EQ(save().DeckIndex, 4);
}

}  // namespace
