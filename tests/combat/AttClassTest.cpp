// The attribute holder: rebuild orders, ammunition refills, the per-frame step, buff queries.
#include "combat/AttClass.h"

#include <gtest/gtest.h>

#include <memory>

#include "CombatTestSupport.h"
#include "battle/BattleManager.h"
#include "combat/HeroAttInfo.h"
#include "combat/HeroSkillBuff.h"
#include "data/HeroBuffData.h"
#include "data/HeroData.h"
#include "data/HeroSkillData.h"
#include "data/WeaponGroupData.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {

using combattest::AttFixture;
using combattest::MagazineRow;
using Effect = HeroSkillBuff::EffectType;

// A, B and C fill the saved deck; Trial has a table row and an owned record too but stays out of
// the deck, so finding it in a slot proves that a rebuild put it there.
constexpr int WeaponA = 5, WeaponB = 6, WeaponC = 7, Trial = 9;
constexpr int Hero1 = 1;

// Gives each test clean AttClass statics, four known weapons and a deck of three weapons without
// heroes. The sets and the hero block do not exist until a test calls RecreatWeaponAttInfoList, so
// deck changes meant for the first build go before that call.
class AttClassTest : public AttFixture {
protected:
    void SetUp() override {
        AttFixture::SetUp();
        for (int id : {WeaponA, WeaponB, WeaponC, Trial}) {
            AddWeapon(MagazineRow(id));
            Owned(id, 0);
        }
        AttClass::ResetStatics();
        deck().Deck_WeaponIds = {WeaponA, WeaponB, WeaponC};
        // Both 0 and -1 mean an empty hero place here.
        deck().Deck_HeroIds = {0, 0, 0, -1, -1, -1};
    }
    static PlayerDataSave::DeckInfo& deck() { return PlayerDataSave::Save->deckInfos[0]; }
    // The table gets its own copy, so later edits to the caller's row do not reach it. Adding an
    // id again replaces its row, which is how some tests give weapon B other ammunition before the
    // rebuild.
    static WeaponData& AddWeapon(const WeaponData& row) {
        auto w = std::make_shared<WeaponData>(row);
        (*DataTables::WeaponTable)[row.m_ID] = w;
        WeaponData::WeaponIDs.push_back(row.m_ID);
        return *w;
    }
    // The at() throws if the sets have not been built yet, instead of reading past the end.
    static WeaponAttInfo& set(size_t i) { return *AttClass::weaponAttInfos.at(i); }
    // Gives 0 for a set without a row, so a check against 0 means that the slot is unbound.
    static int boundId(size_t i) { return set(i).weaponData ? set(i).weaponData->m_ID : 0; }
    // A buff placed in the hero block directly, switched on.
    static HeroSkillBuff& OnBuff(Effect type, float v1, float v2 = 0, float v3 = 0, float v4 = 0,
                                 float v5 = 0) {
        // Needs a hero block, so a rebuild must come first. The list owns the buff: the returned
        // reference survives further additions, since the list holds pointers, but not a rebuild,
        // which empties the list.
        auto row = std::make_shared<HeroBuffData>();
        row->m_ActiveType = int(HeroSkillBuff::ActiveType::MoveToNewStage);
        // A buff with 999 stays on when ResetAllBuffTimer runs, while one with 5 is ended by it;
        // the last buff test relies on this.
        row->m_ActiveTime = 999;
        row->m_Overlapping = 1;
        row->m_Type = int(type);
        row->m_Value1 = v1;
        row->m_Value2 = v2;
        row->m_Value3 = v3;
        row->m_Value4 = v4;
        row->m_Value5 = v5;
        row->m_CheckType = -1;
        auto& buffs = AttClass::heroAttInfo->heroSkillBuffs;
        buffs.push_back(std::make_shared<HeroSkillBuff>(row));
        buffs.back()->ActiveBuff(nullptr);
        return *buffs.back();
    }
};

// --- Rebuilds ---

TEST_F(AttClassTest, SavedDeckRebuildGrowsToThreeSetsAndKeepsThem) {
    deck().Deck_WeaponIds = {WeaponA, WeaponB, 0};
    AttClass::RecreatWeaponAttInfoList();
    ASSERT_EQ(AttClass::weaponAttInfos.size(), 3u);
    ASSERT_TRUE(AttClass::heroAttInfo);
    EXPECT_EQ(boundId(0), WeaponA);
    EXPECT_EQ(boundId(1), WeaponB);
    EXPECT_EQ(boundId(2), 0);  // empty slot: defaults, no row
    EXPECT_DOUBLE_EQ(set(2).v(WeaponAtt::DamageRate_Light), 100);
    EXPECT_TRUE(set(0).CheckIsHero());  // a deck set reads the hero bonuses

    // The addresses are compared as well as the contents: a rebuild must refill the same objects,
    // so that a pointer taken before it still reads current values.
    const WeaponAttInfo* first = &set(0);
    const HeroAttInfo* block = AttClass::heroAttInfo.get();
    deck().Deck_WeaponIds = {WeaponC, 0, 0};
    AttClass::RecreatWeaponAttInfoList();
    EXPECT_EQ(&set(0), first);  // rebuilt in place
    EXPECT_EQ(AttClass::heroAttInfo.get(), block);
    EXPECT_EQ(boundId(0), WeaponC);
    EXPECT_EQ(boundId(1), 0);
}

// The trial id overrides slot 0 for this rebuild alone. The saved deck is not changed, which is
// why an id without a row brings weapon A back.
TEST_F(AttClassTest, TrialWeaponTakesSlotZeroOnly) {
    AttClass::RecreatWeaponAttInfoList();
    AttClass::ResetWeaponAttInfo(false, Trial);
    EXPECT_EQ(boundId(0), Trial);
    EXPECT_EQ(boundId(1), WeaponB);
    EXPECT_EQ(boundId(2), WeaponC);
    AttClass::ResetWeaponAttInfo(false, 12345);  // no row: the saved weapon
    EXPECT_EQ(boundId(0), WeaponA);
}

// A battle rebuild works out the hero bonuses first and binds the weapons afterwards. A condition
// on the weapons in the deck is therefore judged on the previous binding, and the same call has to
// run twice before the trial weapon counts.
TEST_F(AttClassTest, HeroLayerOfABattleRebuildSeesTheWeaponsBoundBeforeIt) {
    // A deck hero whose base skill adds 30 under weapon A while the trial weapon is in the deck.
    auto hero = std::make_shared<HeroData>();
    hero->m_BaseSkill = 15;
    (*DataTables::HeroTable)[Hero1] = hero;
    auto skill = std::make_shared<HeroSkillData>();
    skill->m_Type = 1;
    // The skill adds its value to the attribute in m_TypeValue3 for the weapon in m_TypeValue2,
    // provided that the weapon in m_ConditionValue1 is in the deck.
    skill->m_TypeValue1 = 0;
    skill->m_TypeValue2 = WeaponA;
    skill->m_TypeValue3 = int(WeaponAtt::DamageRate_Bonus);
    skill->m_Condition = 15;
    skill->m_ConditionValue1 = Trial;
    // All five levels hold the same 30, so the result does not depend on the hero's level.
    skill->LevelValueList.assign(5, {30, 0, 0});
    (*DataTables::HeroSkillTable)[15] = skill;
    Owned(Trial, 1);
    deck().Deck_HeroIds[0] = Hero1;
    BattleManager::NowState = BattleManager::State::Boss;

    AttClass::RecreatWeaponAttInfoList();
    // Slot 0 holds A while the condition is checked, so the bonus is 0; Trial is bound after that.
    // The second call finds Trial in place and gives 30.
    AttClass::ResetWeaponAttInfo(false, Trial);
    EXPECT_DOUBLE_EQ(AttClass::heroAttInfo->Get(WeaponAtt::DamageRate_Bonus, WeaponA), 0);  // A was in slot 0
    AttClass::ResetWeaponAttInfo(false, Trial);
    EXPECT_DOUBLE_EQ(AttClass::heroAttInfo->Get(WeaponAtt::DamageRate_Bonus, WeaponA),
                     30);  // now the trial was
}

TEST_F(AttClassTest, PresetWeaponsReplaceTheDeckWithCheckDefault) {
    AttClass::RecreatWeaponAttInfoList();
    // The first field of the weapon text is the weapon id, 9 for Trial. The text names one weapon,
    // so slots 1 and 2 must end up unbound instead of keeping B and C.
    AttClass::tempDeckInfo = TempDeckInfo("null", "9#3#3#3#3#50#4", "null");
    AttClass::ResetWeaponAttInfo(true, 0);
    EXPECT_EQ(boundId(0), Trial);
    EXPECT_EQ(set(0).SkillLevels[0], 3);  // the preset's levels (rebuilt with skill type 2)
    EXPECT_EQ(boundId(1), 0);
    EXPECT_EQ(boundId(2), 0);
    AttClass::ResetWeaponAttInfo(false, 0);  // the saved deck again
    EXPECT_EQ(boundId(0), WeaponA);
    EXPECT_EQ(boundId(1), WeaponB);
}

// The first rebuild binds B and C, so the last two checks show that both 0 and -1 clear a slot
// that was in use.
TEST_F(AttClassTest, BattleRebuildUnbindsSlotsTheSavedDeckEmptied) {
    AttClass::RecreatWeaponAttInfoList();
    deck().Deck_WeaponIds = {WeaponA, 0, -1};
    AttClass::ResetWeaponAttInfo(false, 0);
    EXPECT_EQ(boundId(0), WeaponA);
    EXPECT_EQ(boundId(1), 0);
    EXPECT_EQ(boundId(2), 0);
}

TEST_F(AttClassTest, NewWeaponTakesTheFirstFreeSlotOrSlotZero) {
    deck().Deck_WeaponIds = {WeaponA, 0, WeaponC};
    AttClass::RecreatWeaponAttInfoList();
    // The returned number is the slot used. Slot 1 is free and is taken before slot 0 is
    // considered.
    EXPECT_EQ(AttClass::ResetWeaponAttInfo_NewWeapon(Trial), 1);
    EXPECT_EQ(boundId(1), Trial);
    EXPECT_EQ(AttClass::ResetWeaponAttInfo_NewWeapon(WeaponB), 0);  // all bound: slot 0
    EXPECT_EQ(boundId(0), WeaponB);
    // An unknown id still returns 0, so the return value alone does not tell whether a weapon was
    // bound.
    EXPECT_EQ(AttClass::ResetWeaponAttInfo_NewWeapon(12345), 0);  // no row: the slot, unchanged
    EXPECT_EQ(boundId(0), WeaponB);
}

// A level raised during a battle lives in the set. The update recalculates from that level and
// must not reload the saved one over it.
TEST_F(AttClassTest, SkillUpdateKeepsTheLevelsWrittenIntoTheSet) {
    AttClass::RecreatWeaponAttInfoList();
    set(1).SkillLevels[0] = 2;
    AttClass::ResetWeaponAttInfo_SkillUpdate(1);
    EXPECT_EQ(boundId(1), WeaponB);
    EXPECT_EQ(set(1).SkillLevels[0], 2);
    // There are three sets, so index 7 must be ignored; the test passes if the call returns
    // without an error.
    AttClass::ResetWeaponAttInfo_SkillUpdate(7);  // outside the deck: nothing
}

TEST_F(AttClassTest, EveryHeroLayerRunEndsTheRunningBuffs) {
    AttClass::RecreatWeaponAttInfoList();
    HeroSkillBuff& buff = OnBuff(Effect::AutoWeaponFireRate, 20);
    // Proves that the buff was running, so the empty list below is the rebuild's doing. The ratio
    // falls back from 1.2 to 1 with it.
    ASSERT_TRUE(buff.BuffActive);
    AttClass::RecreatWeaponAttInfoList();
    EXPECT_TRUE(AttClass::heroAttInfo->heroSkillBuffs.empty());  // no deck hero gives buffs
    EXPECT_FLOAT_EQ(AttClass::GetAutoWeaponSpeedUpRatio(false), 1);
}

// --- Ammunition ---

struct RefillCase {
    // One refill of slot 0: the rounds loaded and in reserve before it and after it. Type 1 is a
    // weapon fed by magazines, type 0 one that loads its whole stock.
    const char* name;
    int ammoType;
    int loaded, reserve;
    int loadedAfter, reserveAfter;
};
void PrintTo(const RefillCase& c, std::ostream* os) {
    *os << c.name;
}
// AttClassTest already derives from the gtest base, so the parameter comes through
// WithParamInterface; TestWithParam would bring that base in a second time.
class RefillTest : public AttClassTest, public ::testing::WithParamInterface<RefillCase> {};

// Magazine maximum 30, reserve maximum 120, a 10 % refill.
TEST_P(RefillTest, TenPercentRefill) {
    const RefillCase& c = GetParam();
    AttClass::RecreatWeaponAttInfoList();
    // The set borrows a pointer to this local row, so the test clears it at the end, before the
    // row goes out of scope.
    WeaponData row = MagazineRow(WeaponA);
    row.m_AmmoType = c.ammoType;
    set(0).weaponData = &row;
    set(0)._AmmoNow = 30;
    set(0)._ammoReserveNow = 120;
    set(0).AmmoNow = c.loaded;
    set(0).ammoReserveNow = c.reserve;
    AttClass::GetAmmoByPercent(10);  // add = trunc(150 x 10 / 100 + 1) = 16
    EXPECT_EQ(set(0).AmmoNow, c.loadedAfter);
    EXPECT_EQ(set(0).ammoReserveNow, c.reserveAfter);
    set(0).weaponData = nullptr;
}
// With 16 rounds to add: 5 loaded become 21, still short of 30. From 20 loaded, 10 fill the
// magazine and 6 go to the reserve, 106. A reserve of 110 would reach 126 and stops at 120. For
// type 0 both counts rise together, 40 to 56, and 115 stops at 120.
INSTANTIATE_TEST_SUITE_P(Table, RefillTest,
                         ::testing::Values(RefillCase{"ReserveShortOfTheMagazine", 1, 5, 0, 21, 0},
                                           RefillCase{"MagazineFilledFromReserve", 1, 20, 100, 30, 106},
                                           RefillCase{"ReserveCapped", 1, 30, 110, 30, 120},
                                           RefillCase{"AllTypeLoadsTheCappedReserve", 0, 40, 40, 56, 56},
                                           RefillCase{"AllTypeAtTheCap", 0, 115, 115, 120, 120}));

TEST_F(AttClassTest, RefillLeavesUnlimitedAndUnboundSetsAlone) {
    WeaponData unlimited = MagazineRow(WeaponB);
    // An ammunition figure of -1 marks the weapon as unlimited, so a refill has nothing to work
    // out for it.
    unlimited.m_Ammo = -1;
    AddWeapon(unlimited);
    deck().Deck_WeaponIds = {WeaponB, 0, 0};
    // Slot 0 is then the unlimited weapon and slot 1 has none. The 3 rounds written into the
    // unbound set must stay, showing that the refill passes over a set without a row.
    AttClass::RecreatWeaponAttInfoList();
    const int loaded = set(0).AmmoNow, reserve = set(0).ammoReserveNow;
    set(1).AmmoNow = 3;
    AttClass::GetAmmoByPercent(50);
    EXPECT_EQ(set(0).AmmoNow, loaded);
    EXPECT_EQ(set(0).ammoReserveNow, reserve);
    EXPECT_EQ(set(1).AmmoNow, 3);
    EXPECT_EQ(set(1).ammoReserveNow, 0);
}

TEST_F(AttClassTest, LootBulletRefillsOnlyInAStagedBattle) {
    AttClass::RecreatWeaponAttInfoList();
    set(0).AmmoNow = 0;
    set(0).ammoReserveNow = 0;
    // The same call is made twice, and the battle state is the one difference. Outside a staged
    // battle it must leave the empty weapon empty.
    AttClass::ResetAmmoByLootBullet(100);
    EXPECT_EQ(set(0).AmmoNow, 0);
    BattleManager::NowState = BattleManager::State::Boss;
    AttClass::ResetAmmoByLootBullet(100);
    // add = trunc((120 + 10) x 100 / 100 + 1) = 131; 10 fill the magazine, the rest is capped at 120
    EXPECT_EQ(set(0).AmmoNow, 10);
    // Of the 131 rounds 10 are loaded, and the remaining 121 are one more than the reserve can
    // hold.
    EXPECT_EQ(set(0).ammoReserveNow, 120);
}

// The amount to add is 2147483658, already past the largest 32-bit int, and the reserve is 5 below
// that limit. The sums must be made in a wider type and capped before they are stored, or the
// counts would wrap to negative values.
TEST_F(AttClassTest, RefillOfAHugeReserveStaysInRange) {
    AttClass::RecreatWeaponAttInfoList();
    set(0)._AmmoNow = 10;
    set(0)._ammoReserveNow = 2147483647;
    set(0).AmmoNow = 0;
    set(0).ammoReserveNow = 2147483647 - 5;
    AttClass::GetAmmoByPercent(100);  // adds about 2^31: the magazine fills, the reserve is capped
    EXPECT_EQ(set(0).AmmoNow, 10);
    EXPECT_EQ(set(0).ammoReserveNow, 2147483647);
}

TEST_F(AttClassTest, ResetAmmoRestoresTheReserveAndLoadsAnAllTypeWeapon) {
    WeaponData all = MagazineRow(WeaponB);
    all.m_AmmoType = 0;
    AddWeapon(all);
    deck().Deck_WeaponIds = {WeaponA, WeaponB, 0};
    AttClass::RecreatWeaponAttInfoList();
    for (size_t i : {0u, 1u}) {
        set(i).AmmoNow = 1;
        set(i).ammoReserveNow = 2;
        // Both slots get their reserve back, but the loaded count differs: the magazine weapon
        // keeps its 1 round, and the all-type weapon is loaded with the full reserve.
        AttClass::ResetAmmo(int(i));
        EXPECT_EQ(set(i).ammoReserveNow, set(i)._ammoReserveNow) << i;
    }
    EXPECT_EQ(set(0).AmmoNow, 1);  // a magazine weapon keeps what is loaded
    EXPECT_EQ(set(1).AmmoNow, set(1)._ammoReserveNow);
}

// --- Per frame ---

TEST_F(AttClassTest, SwitchCooldownsCountDownOnScaledTime) {
    // The manual clock moves by the step given and nothing else, which makes each expected
    // cooldown exact.
    engine::World world(std::make_unique<engine::ManualClock>());
    AttClass::RecreatWeaponAttInfoList();
    set(0).SwitchCD = 1.0f;
    set(1).SwitchCD = 0.1f;
    struct Tick {
        float scale, dt;
        float cd0, cd1;
    };
    // Slot 0 goes from 1 to 0.75, holds while the scale is 0, then loses 2 x 0.25 and ends at
    // 0.25. Slot 1 has 0.1 left when 0.25 passes and must stop at exactly 0, hence the exact
    // comparison for it.
    for (Tick t : {Tick{1, 0.25f, 0.75f, 0}, Tick{0, 0.25f, 0.75f, 0}, Tick{2, 0.25f, 0.25f, 0}}) {
        engine::Time::setTimeScale(t.scale);
        world.Step(t.dt);
        AttClass::AttUpdate();
        EXPECT_NEAR(set(0).SwitchCD, t.cd0, 1e-5) << "scale " << t.scale;
        EXPECT_EQ(set(1).SwitchCD, t.cd1) << "scale " << t.scale;
    }
    // The time scale is static and outlives this world, so it is put back for the tests that
    // follow.
    engine::Time::setTimeScale(1);
}

// --- Queries ---

TEST_F(AttClassTest, BeforeTheFirstRebuildEveryQueryIsNeutral) {
    // There is no hero block until the first rebuild. Sums then give 0 and the speed factor gives
    // 1, so a caller can add or multiply without asking first.
    EXPECT_FALSE(AttClass::heroAttInfo);
    EXPECT_EQ(AttClass::GetBuffAtt(WeaponAtt::DamageRate_Bonus, WeaponA, nullptr), 0);
    EXPECT_EQ(AttClass::GetProjectileAtt(WeaponAtt::DamageRate_Bonus, WeaponA, nullptr), 0);
    EXPECT_EQ(AttClass::GetBuffAddKillGold(WeaponA), 0);
    EXPECT_EQ(AttClass::GetBuffAddDamageByEnemyHp(WeaponA, nullptr), 0);
    EXPECT_EQ(AttClass::GetAutoWeaponSpeedUpRatio(true), 1);
    EXPECT_TRUE(AttClass::GetFirstShootAddAtt(WeaponA, 0).empty());
    AttClass::ActiveHeroSkillBuff(HeroSkillBuff::ActiveType::Shoot, float(WeaponA), -1, -1, nullptr);
    AttClass::ResetAllBuffTimer();
    AttClass::AttUpdate();
    // None of the calls above may create the block as a side effect.
    EXPECT_FALSE(AttClass::heroAttInfo);
}

// Buffs count for both arguments; research and the kill speed-up are checked with true. The
// factors multiply: 1.2 from the 20 % buff, x 1.5 for research gives 1.8, x 1.3 gives 2.34.
TEST_F(AttClassTest, AutoWeaponSpeedUpRatioCombinesBuffsResearchAndKillSpeedUp) {
    BattleManager battle;
    BattleManager::Active = &battle;
    AttClass::RecreatWeaponAttInfoList();
    OnBuff(Effect::AutoWeaponFireRate, 20);
    Tech::TechAttMap[Tech::AttEnum::AutoWeaponSkillFireRatPercent] = 50;
    EXPECT_FLOAT_EQ(AttClass::GetAutoWeaponSpeedUpRatio(false), 1.2f);
    EXPECT_FLOAT_EQ(AttClass::GetAutoWeaponSpeedUpRatio(true), 1.8f);
    Tech::TechAttMap[Tech::AttEnum::AutoWeaponKillFireRateAddPercent] = 30;
    EXPECT_FLOAT_EQ(AttClass::GetAutoWeaponSpeedUpRatio(true), 1.8f);  // no kill speed-up running
    // The kill bonus counts while this time is running, so the 30 % set above has no effect until
    // now.
    battle.AutoGunKillSpeedUpTime = 2;
    EXPECT_FLOAT_EQ(AttClass::GetAutoWeaponSpeedUpRatio(true), 2.34f);
}

TEST_F(AttClassTest, SumsRunOverEveryBuff) {
    AttClass::RecreatWeaponAttInfoList();
    // A first value of -1 matches any weapon; 0 limits the buff to the weapon in the second value.
    // Weapon A gets 10 + 5 gold, weapon B the 10 alone.
    OnBuff(Effect::AddKillGold, -1, 0, 10);  // any weapon, 10 gold
    OnBuff(Effect::AddKillGold, 0, WeaponA, 5);
    OnBuff(Effect::AutoWeaponFireRate, 20);  // another kind: no gold
    EXPECT_FLOAT_EQ(AttClass::GetBuffAddKillGold(WeaponA), 15);
    EXPECT_FLOAT_EQ(AttClass::GetBuffAddKillGold(WeaponB), 10);
}

TEST_F(AttClassTest, FirstShootPairsComeInOneReusedList) {
    AttClass::RecreatWeaponAttInfoList();
    // attribute 25, value 7, any weapon, the first 3 shots; then attribute 4, value 2, weapon B only
    OnBuff(Effect::FirstShootAddAtt, 25, 7, -1, 0, 3);
    OnBuff(Effect::FirstShootAddAtt, 4, 2, 0, WeaponB, 3);
    // Shots are counted from 0: with a limit of 3, shots 0, 1 and 2 get the pairs and shot 3 gets
    // none.
    std::vector<AttPair>& first = AttClass::GetFirstShootAddAtt(WeaponB, 2);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].weaponAtt, WeaponAtt::Crit_Rate);
    EXPECT_DOUBLE_EQ(first[0].AttValue, 7);
    EXPECT_EQ(first[1].weaponAtt, WeaponAtt::DamageRate_Bonus);
    std::vector<AttPair>& second = AttClass::GetFirstShootAddAtt(WeaponA, 0);
    // Both calls return the same list, refilled each time. A caller that needs the pairs after
    // another call must copy them.
    EXPECT_EQ(&second, &first);
    ASSERT_EQ(second.size(), 1u);  // the first call's pairs are gone
    EXPECT_TRUE(AttClass::GetFirstShootAddAtt(WeaponA, 3).empty());
}

TEST_F(AttClassTest, EventsReachEveryBuffAndTimersEndOnlyFiniteBuffs) {
    AttClass::RecreatWeaponAttInfoList();
    HeroSkillBuff& endless = OnBuff(Effect::AutoWeaponFireRate, 20);
    // A copy of the row, so the shorter time does not reach the endless buff, which shares the
    // original.
    auto row = std::make_shared<HeroBuffData>(*endless.heroBuffData);
    row->m_ActiveTime = 5;
    auto timed = std::make_shared<HeroSkillBuff>(row);
    // Added without being switched on, so the event below has to do it.
    AttClass::heroAttInfo->heroSkillBuffs.push_back(timed);
    AttClass::ActiveHeroSkillBuff(HeroSkillBuff::ActiveType::MoveToNewStage, -1, -1, -1, nullptr);
    EXPECT_TRUE(timed->BuffActive);
    // The percentages are added before the factor is made: 1 + (20 + 20) / 100 = 1.4, not 1.2 x
    // 1.2. The endless buff, already on, counts once although the event reached it too.
    EXPECT_FLOAT_EQ(AttClass::GetAutoWeaponSpeedUpRatio(false), 1.4f);
    AttClass::ResetAllBuffTimer();
    EXPECT_TRUE(endless.BuffActive);
    EXPECT_FALSE(timed->BuffActive);
}

}  // namespace

namespace {

// Whole battle-start rebuilds of one deck weapon (the magazine row: 100/50/80 damage, 600 shots a
// minute, 10 s switch, 120 reserve, 10 a magazine, 2 s reload) at several ranks, with and without
// a deck hero whose skills add rate of fire 20, ammo bonus 10, magazine 2, reload cut 25 and switch
// cut 30 under it, in and out of the turret group whose research raises damage.
struct GoldenCase {
    // The inputs of one rebuild come first, then the values expected from slot 0. The research
    // figure does two jobs: below zero the weapon stays out of the turret group, while 0 puts it
    // in the group without a bonus.
    const char* name;
    int rank;  // rank rows: 1 adds 0 %, 3 adds 25 %, 5 adds 60 %
    bool hero;
    float turretResearch;  // < 0: not in the turret group
    double light, heavy, obstacle;
    int rateOfFire, maxAmmo, magazine, loaded, reserve;
    float reload, switchCD;
};
void PrintTo(const GoldenCase& c, std::ostream* os) {
    *os << c.name;
}

class GoldenRebuildTest : public AttClassTest, public ::testing::WithParamInterface<GoldenCase> {};

// The rank rows, the group, the research and the hero all have to be in place before the single
// rebuild, because the values are worked out there.
TEST_P(GoldenRebuildTest, DeckSetAfterAFullRebuild) {
    const GoldenCase& c = GetParam();
    Rank(1, 0);
    Rank(3, 25);
    Rank(5, 60);
    Owned(WeaponA, c.rank);
    deck().Deck_WeaponIds = {WeaponA, 0, 0};
    // Zero passes this test on purpose: the last case shows that being in the group does not
    // change the damage by itself.
    if (c.turretResearch >= 0) {
        auto group = std::make_shared<WeaponGroupData>();
        group->WeaponIDList = {WeaponA};
        (*DataTables::WeaponGroupTable)[Global::TurretWeaponGroupID] = group;
        Tech::TechAttMap[Tech::AttEnum::TurretRankDamageAddPercent] = c.turretResearch;
    }
    if (c.hero) {
        auto hero = std::make_shared<HeroData>();
        // Four listed skills and the base skill together cover ids 11 to 15, the ids the loop
        // below fills from the five additions. The switch cut, last in the array, is thus the base
        // skill.
        hero->SkillList = {11, 12, 13, 14};
        hero->m_BaseSkill = 15;
        (*DataTables::HeroTable)[Hero1] = hero;
        const std::pair<WeaponAtt, float> adds[] = {{WeaponAtt::RateOfFire_Bonus, 20},
                                                    {WeaponAtt::Ammo_Bonus, 10},
                                                    {WeaponAtt::MagzineCapacity, 2},
                                                    {WeaponAtt::ReloadTime_Bonus, 25},
                                                    {WeaponAtt::SwitchCD_Reduce, 30}};
        for (int i = 0; i < 5; ++i) {
            auto skill = std::make_shared<HeroSkillData>();
            skill->m_Type = 1;
            skill->m_TypeValue1 = 0;
            skill->m_TypeValue2 = WeaponA;
            skill->m_TypeValue3 = int(adds[i].first);
            skill->LevelValueList.assign(5, {adds[i].second, 0, 0});
            (*DataTables::HeroSkillTable)[11 + i] = skill;
        }
        // The hero needs a record in the profile as well as a table row. It lists levels for the
        // four listed skills; the base skill has no entry there.
        PlayerDataSave::HeroInfo rec(Hero1);
        rec.SkillLevelList = {1, 1, 1, 1};
        PlayerDataSave::Save->HeroInfos[Hero1] = rec;
        deck().Deck_HeroIds[0] = Hero1;
    }
    AttClass::RecreatWeaponAttInfoList();
    const WeaponAttInfo& s = set(0);
    // Rank scales the three damages alike: at 25 % the 100, 50 and 80 become 125, 62.5 and 100. A
    // research value of 20 then multiplies each by 1.2, so 125 becomes 150.
    EXPECT_DOUBLE_EQ(s.v(WeaponAtt::DamageRate_Light), c.light);
    EXPECT_DOUBLE_EQ(s.v(WeaponAtt::DamageRate_Heavy), c.heavy);
    EXPECT_DOUBLE_EQ(s.v(WeaponAtt::DamageRate_Obstacle), c.obstacle);
    EXPECT_EQ(s.GetRateOfFire(), c.rateOfFire);
    EXPECT_EQ(s.GetMaxAmmo(), c.maxAmmo);
    EXPECT_EQ(s.GetMagzineCapacityMax(), c.magazine);
    // A full rebuild also fills the weapon, so the loaded rounds equal the raised magazine and the
    // reserve its raised maximum, 12 and 133 with the heroes.
    EXPECT_EQ(s.AmmoNow, c.loaded);
    EXPECT_EQ(s.ammoReserveNow, c.reserve);
    EXPECT_FLOAT_EQ(s.GetReloadTimeMax(), c.reload);
    EXPECT_FLOAT_EQ(s.GetSwitchCDMax(), c.switchCD);
}
// With the heroes: rate trunc(120 x 600 / 100) = 720; magazine trunc(12 x 100 / 100) = 12; reserve
// trunc(120 + (120 + 12) x 10 / 100) = 133; reload 2 x 75 / 100 = 1.5; switch 10 x 0.7 = 7. The
// research factor is the single-precision 1.2.
INSTANTIATE_TEST_SUITE_P(
    Table, GoldenRebuildTest,
    ::testing::Values(
        GoldenCase{"RankOne", 1, false, -1, 100, 50, 80, 600, 120, 10, 10, 120, 2, 10},
        GoldenCase{"RankThree", 3, false, -1, 125, 62.5, 100, 600, 120, 10, 10, 120, 2, 10},
        GoldenCase{"RankFiveWithHeroes", 5, true, -1, 160, 80, 128, 720, 133, 12, 12, 133, 1.5f, 7},
        GoldenCase{"RankThreeHeroesTurretResearch", 3, true, 20, 125 * double(1.2f), 62.5 * double(1.2f),
                   100 * double(1.2f), 720, 133, 12, 12, 133, 1.5f, 7},
        GoldenCase{"TurretGroupWithoutResearch", 1, true, 0, 100, 50, 80, 720, 133, 12, 12, 133, 1.5f, 7}));

}  // namespace
