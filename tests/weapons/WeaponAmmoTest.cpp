#include <gtest/gtest.h>

#include "WeaponTestSupport.h"
#include "ui/ReloadingAnimation.h"

using weapontest::WeaponFixture;

namespace {

// 480 shots a minute, a magazine of 4, 10 in reserve, a 2 s reload, a 4 s switch cooldown.
WeaponData Gun(int ammoType, int id = 50) {
    WeaponData w;
    w.m_ID = id;
    w.m_AmmoType = ammoType;
    w.m_RateOfFire = 480;
    w.m_MagzineCapacity = 4;
    w.m_Ammo = 10;
    w.m_ReloadTime = 2;
    w.m_SwicthCD = 4;
    return w;
}

class AmmoTest : public WeaponFixture {
protected:
    WeaponController* Bound(const WeaponData& g, int loaded, int reserve) {
        const WeaponData& row = Row(g);
        set = &DeckSlot(0, row, loaded, reserve);
        WeaponController* w = MakeWeapon();
        w->WeaponInitialize(&row, 0);
        world->Step(1);
        return w;
    }
    WeaponAttInfo* set = nullptr;
};

struct MagazineCase {
    const char* name;
    BattleManager::State state;
    int reserveAfterReload;
};

class MagazineReload : public AmmoTest, public ::testing::WithParamInterface<MagazineCase> {};

TEST_P(MagazineReload, AnEmptyMagazineReloadsFromTheReserveAndThenFiresAgain) {
    BattleManager::NowState = GetParam().state;
    ReloadingAnimation* gauge = world->CreateObject("Gauge")->AddComponent<ReloadingAnimation>();
    WeaponController* w = Bound(Gun(1), 2, 5);
    const float t0 = float(engine::Time::time() + kFrame);
    Frame(1);
    Hold(2, 0.25);
    EXPECT_EQ(w->ammoNow(), 0);
    EXPECT_TRUE(w->isReloading());
    EXPECT_FALSE(gauge->IsHidden());
    EXPECT_EQ(w->FireState(), 0);  // refused while reloading
    Hold(2, 2);
    EXPECT_EQ(w->ammoReserveNow(), GetParam().reserveAfterReload);
    EXPECT_TRUE(gauge->IsHidden());
    const auto t = ShotTimes();
    // Two shots, the reload starts on the next frame (2 s), then the held touch presses again.
    ASSERT_GE(t.size(), 3u);
    EXPECT_FLOAT_EQ(t[1] - t0, 0.125f);
    EXPECT_FLOAT_EQ(t[2] - t0, 2.140625f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MagazineReload,
    ::testing::Values(MagazineCase{"StagedBattleSpendsTheReserve", BattleManager::State::Boss, 1},
                      MagazineCase{"IdleMapKeepsItsReserve", BattleManager::State::Idle, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AmmoTest, UnlimitedAmmunitionAlwaysFillsTheMagazineAndStaysUnlimited) {
    BattleManager::NowState = BattleManager::State::Boss;
    WeaponData g = Gun(1);
    g.m_Ammo = -1;
    WeaponController* w = Bound(g, 1, -1);
    Frame(1);
    Hold(0, 2.25);
    EXPECT_EQ(w->ammoNow(), 4);
    EXPECT_EQ(w->ammoReserveNow(), -1);
}

struct OneStockCase {
    const char* name;
    BattleManager::State state;
    bool keepsFiring;
    int loadedAfter;
    int reserveAfter;
};

class OneStock : public AmmoTest, public ::testing::WithParamInterface<OneStockCase> {};

TEST_P(OneStock, EveryShotLowersBothCountersAndOnlyTheIdleMapRefills) {
    const OneStockCase& c = GetParam();
    BattleManager::NowState = c.state;
    WeaponData g = Gun(0);
    g.m_Ammo = 3;
    g.m_MagzineCapacity = 3;
    WeaponController* w = Bound(g, 3, 3);
    Hold(2, 1);
    Frame(0);
    EXPECT_EQ(ShotTimes().size() > 3, c.keepsFiring);
    EXPECT_EQ(w->ammoNow(), c.loadedAfter);
    EXPECT_EQ(w->ammoReserveNow(), c.reserveAfter);
    w->ReloadWhenChangeWeapon();  // putting it away refills nothing, but the cooldown starts
    EXPECT_EQ(w->ammoNow(), c.loadedAfter);
    EXPECT_FLOAT_EQ(w->SwitchCD(), 4);
}

// Staged: three shots empty both counters. Idle: the reserve never falls and the stock refills.
INSTANTIATE_TEST_SUITE_P(Table, OneStock,
                         ::testing::Values(OneStockCase{"Staged", BattleManager::State::Boss, false, 0, 0},
                                           OneStockCase{"Idle", BattleManager::State::Idle, true, 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AmmoTest, AnEnergyWeaponRechargesOneUnitPerQuarterOfItsReloadBetweenShots) {
    BattleManager::NowState = BattleManager::State::Boss;
    WeaponController* w = Bound(Gun(2), 4, 10);
    w->burstLengthBase = 1;
    Frame(1);
    EXPECT_EQ(w->ammoNow(), 3);
    Hold(0, 0.4375);  // 2 s / 4 units = 0.5 s per unit
    EXPECT_EQ(w->ammoNow(), 3);
    Hold(0, 0.0625);
    EXPECT_EQ(w->ammoNow(), 4);
    EXPECT_EQ(w->ammoReserveNow(), 9);

    set->AmmoNow = 1;  // emptied completely it reloads whole before it fires again
    Frame(1);
    Hold(0, 0.25);
    EXPECT_EQ(w->ammoNow(), 0);
    EXPECT_TRUE(w->isReloading());
    Hold(0, 2);
    EXPECT_EQ(w->ammoNow(), 4);
    EXPECT_EQ(w->ammoReserveNow(), 5);
}

// A shot a quarter of a second into a recharge throws that progress away: after the release the
// next unit takes the full 2 s / 4 units = 0.5 s.
TEST_F(AmmoTest, FiringCancelsARunningEnergyRecharge) {
    BattleManager::NowState = BattleManager::State::Boss;
    WeaponController* w = Bound(Gun(2), 4, 10);
    w->burstLengthBase = 1;
    set->AmmoNow = 3;
    set->ReloadTime = 0;
    Hold(0, 0.25);
    ASSERT_GT(w->_reloadingTime(), 0);
    Frame(1);
    EXPECT_EQ(w->ammoNow(), 2);
    Hold(0, 0.4375);
    EXPECT_EQ(w->ammoNow(), 2);
    Hold(0, 0.0625);
    EXPECT_EQ(w->ammoNow(), 3);
    EXPECT_EQ(w->ammoReserveNow(), 9);
}

TEST_F(AmmoTest, AShotgunLoadsShellsAfterItsDelayAndEachShellBlocksFiringBriefly) {
    BattleManager::NowState = BattleManager::State::Boss;
    WeaponData g = Gun(3);
    g.m_MagzineCapacity = 3;
    g.m_ReloadTime = 0.5f;
    const WeaponData& row = Row(g);
    set = &DeckSlot(0, row, 1, 5);
    WeaponController* w = MakeWeapon();
    w->ReloadDelayTime_ShotGun = 0.25f;
    w->ShotAfterReloadDelayTime = 0.125f;
    w->WeaponInitialize(&row, 0);
    Frame(1);  // fires at 1/64 s; the next shot is due at 0.125
    // Loading starts 0.25 after that (0.375) and one shell takes 0.5 s: in at 0.859.
    Hold(0, 0.828125);
    EXPECT_EQ(w->ammoNow(), 0);
    Frame(0);
    EXPECT_EQ(w->ammoNow(), 1);
    EXPECT_EQ(w->ammoReserveNow(), 4);
    EXPECT_TRUE(w->safetyOn);
    Frame(1);  // 0.875: refused by the safety, remembered
    EXPECT_EQ(ShotTimes().size(), 1u);
    Hold(0, 0.25);  // the safety ends at 0.984; the next write of 0 fires the remembered press
    const auto t = ShotTimes();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_FLOAT_EQ(t[0], 1.0f / 64);
    EXPECT_FLOAT_EQ(t[1], 1.0f);
}

TEST_F(AmmoTest, AFreeShotChanceOfAHundredCostsNothing) {
    WeaponData g = Gun(1);
    g.m_CostFree_Chance = 100;
    WeaponController* w = Bound(g, 4, 10);
    Hold(2, 1);
    EXPECT_GT(ShotTimes().size(), 4u);
    EXPECT_EQ(w->ammoNow(), 4);
}

struct SwitchCase {
    const char* name;
    double reduce;  // SwitchCD_Reduce, percent
    bool stageChange;
    float cooldown;
};

class SwitchCooldown : public AmmoTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchCooldown, PuttingAWeaponAwayRefillsItAndStartsItsCooldown) {
    const SwitchCase& c = GetParam();
    BattleManager battle;
    battle.NextStageAnimationFlag = c.stageChange;
    BattleManager::Active = &battle;
    BattleManager::NowState = BattleManager::State::Boss;
    WeaponController* w = Bound(Gun(1), 1, 10);
    set->WeaponAttDictionary[WeaponAtt::SwitchCD_Reduce] = c.reduce;
    set->ReloadTime = 1.5f;
    w->ReloadWhenChangeWeapon();
    EXPECT_NEAR(w->SwitchCD(), c.cooldown, 1e-4);
    EXPECT_EQ(w->_reloadingTime(), 0);
    EXPECT_EQ(w->ammoNow(), 4);
    EXPECT_EQ(w->ammoReserveNow(), 7);
    BattleManager::Active = nullptr;
}

// Each 30 % of reduction takes 30 % off what is left: 4 s x 0.8, x 0.7 x 0.8, x 0.7^3 x 0.9.
INSTANTIATE_TEST_SUITE_P(Table, SwitchCooldown,
                         ::testing::Values(SwitchCase{"NoReduction", 0, false, 4},
                                           SwitchCase{"Twenty", 20, false, 3.2f},
                                           SwitchCase{"Fifty", 50, false, 2.24f},
                                           SwitchCase{"Hundred", 100, false, 1.2348f},
                                           SwitchCase{"StageChangeGivesNone", 0, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Putting a weapon away fills it from the reserve on top of what is still loaded (magazine of 4).
struct RefillCase {
    const char* name;
    BattleManager::State state;
    int ammoType;
    int loaded;
    int reserve;
    int loadedAfter;
    int reserveAfter;
};

class SwitchRefill : public AmmoTest, public ::testing::WithParamInterface<RefillCase> {};

TEST_P(SwitchRefill, TopsUpWhatIsLoadedAsFarAsTheReserveGoes) {
    const RefillCase& c = GetParam();
    BattleManager::NowState = c.state;
    WeaponController* w = Bound(Gun(c.ammoType), 4, 10);
    set->AmmoNow = c.loaded;  // after the first frame, so no reload or recharge has begun
    set->ammoReserveNow = c.reserve;
    w->ReloadWhenChangeWeapon();
    EXPECT_EQ(w->ammoNow(), c.loadedAfter);
    EXPECT_EQ(w->ammoReserveNow(), c.reserveAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SwitchRefill,
    ::testing::Values(RefillCase{"ShortReserveJoinsTheLoadedRound", BattleManager::State::Boss, 1, 1, 2, 3,
                                 0},
                      RefillCase{"ReserveJustFillsTheGap", BattleManager::State::Boss, 1, 1, 3, 4, 0},
                      RefillCase{"EmptyMagazineShortReserve", BattleManager::State::Boss, 1, 0, 2, 2, 0},
                      RefillCase{"NoReserveKeepsTheLoad", BattleManager::State::Boss, 1, 3, 0, 3, 0},
                      RefillCase{"IdleMapKeepsItsReserve", BattleManager::State::Idle, 1, 1, 2, 3, 2},
                      RefillCase{"EnergyCharge", BattleManager::State::Boss, 2, 1, 2, 3, 0},
                      RefillCase{"ShotgunTube", BattleManager::State::Boss, 3, 2, 1, 3, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A magazine that is not full reloads during the stage change: 2 of 4 with 10 in reserve, a 2 s
// reload counted from the first frame of the change.
struct TopUpCase {
    const char* name;
    BattleManager::State state;
    bool stageChange;
    int loadedAfter;
    int reserveAfter;
};

class StageChangeTopUp : public AmmoTest, public ::testing::WithParamInterface<TopUpCase> {};

TEST_P(StageChangeTopUp, APartMagazineFillsWithinOneReload) {
    const TopUpCase& c = GetParam();
    BattleManager battle;
    BattleManager::Active = &battle;
    BattleManager::NowState = c.state;
    WeaponController* w = Bound(Gun(1), 2, 10);
    battle.NextStageAnimationFlag = c.stageChange;
    Hold(0, 2 - kFrame);
    EXPECT_EQ(w->ammoNow(), 2);
    EXPECT_EQ(w->ammoReserveNow(), 10);
    EXPECT_EQ(w->isReloading(), c.stageChange);
    Frame(0);
    EXPECT_EQ(w->ammoNow(), c.loadedAfter);
    EXPECT_EQ(w->ammoReserveNow(), c.reserveAfter);
    EXPECT_FALSE(w->isReloading());
    BattleManager::Active = nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Table, StageChangeTopUp,
    ::testing::Values(TopUpCase{"StagedBattle", BattleManager::State::Boss, true, 4, 8},
                      TopUpCase{"BackToTheIdleMapKeepsTheReserve", BattleManager::State::Idle, true, 4, 10},
                      TopUpCase{"NoStageChangeNoReload", BattleManager::State::Boss, false, 2, 10}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
