/*
 * Drives a weapon controller with scripted trigger states (0 released, 1 pressed, 2 held) and
 * checks which states it accepts, when its shots leave and what they cost. A test first fills a
 * weapon row and a deck slot, then binds a controller to them with WeaponInitialize, and only then
 * writes states or steps frames. The burst and charge set-ups also let one second pass, so that
 * the first press is not held back by the firing interval. Timing tests compare shot times with
 * the time of the press frame, while charge tests read the values handed to each bullet.
 */
#include <gtest/gtest.h>

#include "GameRecorders.h"
#include "WeaponTestSupport.h"
#include "screens/GuideTipsManager.h"
#include "ui/PowerCircle.h"

using weapontest::WeaponFixture;

namespace {

// A magazine gun: 480 shots a minute (0.125 s apart), 30 a magazine, 90 in reserve, 2 s reload.
WeaponData Gun(int id = 50) {
    // Id 50 has no burst rule of its own, as the last row of the IdBursts table shows, so burst
    // lengths set by a test stay in force. Tests that need another rule pass their own id.
    WeaponData w;
    w.m_ID = id;
    w.m_AmmoType = 1;
    w.m_RateOfFire = 480;
    w.m_MagzineCapacity = 30;
    w.m_Ammo = 90;
    w.m_ReloadTime = 2;
    w.m_SwicthCD = 4;
    return w;
}

class FireStateTest : public WeaponFixture {};

// Each value is one condition laid over a weapon with 5 rounds loaded and 10 in reserve. Ready
// changes nothing.
enum class Prep { Ready, SafetyOn, Reloading, Empty, AllTypeUnloaded, ShotgunUnloaded };
// The state before the write, the state written, and the state read back afterwards.
struct StateCase {
    const char* name;
    Prep prep;
    int current;
    int written;
    int expected;
};

class FireStateRules : public FireStateTest, public ::testing::WithParamInterface<StateCase> {};

// The condition is applied after WeaponInitialize and no frame is stepped, so the result comes
// from the single SetFireState call and not from an update in between.
TEST_P(FireStateRules, AcceptsOrRefusesTheWrittenState) {
    const StateCase& c = GetParam();
    const WeaponData& row = Row(Gun());
    WeaponAttInfo& set = DeckSlot(0, row, 5, 10);
    WeaponController* w = MakeWeapon();
    w->WeaponInitialize(&row, 0);
    switch (c.prep) {
        case Prep::Ready:
            break;
        case Prep::SafetyOn:
            w->safetyOn = true;
            break;
        case Prep::Reloading:
            // Time left on the slot's reload timer is enough to count as reloading. The magazine
            // still holds 5 rounds, so the refusal cannot come from being empty.
            set.ReloadTime = 1;
            break;
        case Prep::Empty:
            set.AmmoNow = 0;
            set.ammoReserveNow = 0;
            break;
        case Prep::AllTypeUnloaded:
            // The type is changed on the bound controller, and the reserve stays at 10. The
            // refusal therefore depends on the loaded count alone, here and in the shotgun case.
            w->WeaponAmmoType = WeaponController::AmmoType::All;
            set.AmmoNow = 0;
            break;
        case Prep::ShotgunUnloaded:
            w->WeaponAmmoType = WeaponController::AmmoType::Shotgun;
            set.AmmoNow = 0;
            break;
    }
    // Set directly, because going through SetFireState would apply the very rules under test.
    w->_FireState = c.current;
    w->SetFireState(c.written);
    EXPECT_EQ(w->FireState(), c.expected);
}

// A string of fire has to begin with 1, so a 2 written over 0 becomes 1. The safety and a reload
// differ on a running hold: with 2 written over 2 the safety leaves 2, while a reload forces 0.
INSTANTIATE_TEST_SUITE_P(
    Table, FireStateRules,
    ::testing::Values(StateCase{"PressStartsAtOne", Prep::Ready, 0, 1, 1},
                      StateCase{"HeldWrittenFirstStillStartsAtOne", Prep::Ready, 0, 2, 1},
                      StateCase{"PressedThenHeld", Prep::Ready, 1, 2, 2},
                      StateCase{"HeldThenReleased", Prep::Ready, 2, 0, 0},
                      StateCase{"ReleasedStaysReleased", Prep::Ready, 0, 0, 0},
                      StateCase{"SafetyRefusesAPress", Prep::SafetyOn, 0, 1, 0},
                      StateCase{"SafetyDoesNotStopAHold", Prep::SafetyOn, 2, 2, 2},
                      StateCase{"ReloadingRefusesAll", Prep::Reloading, 2, 2, 0},
                      StateCase{"EmptyRefusesAPress", Prep::Empty, 0, 1, 0},
                      StateCase{"OneStockUnloadedRefuses", Prep::AllTypeUnloaded, 2, 2, 0},
                      StateCase{"ShellTubeUnloadedRefuses", Prep::ShotgunUnloaded, 0, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A press refused by the safety is kept as a time stamp, and a later write of 0 turns it into a
// press if the safety is off and no more than 0.2 s have passed. Either way the stamp is cleared,
// so one press cannot fire twice.
TEST_F(FireStateTest, APressRefusedByTheSafetyFiresWhenTheSafetyEndsSoonEnough) {
    const WeaponData& row = Row(Gun());
    DeckSlot(0, row, 5, 10);
    WeaponController* w = MakeWeapon();
    w->WeaponInitialize(&row, 0);
    world->Step(1);  // time 1
    w->safetyOn = true;
    w->SetFireState(1);
    EXPECT_EQ(w->FireState(), 0);
    EXPECT_FLOAT_EQ(w->TapTimeWhenSafetyOn, 1);
    w->SetFireState(0);  // safety still on: remembered
    EXPECT_EQ(w->FireState(), 0);
    world->Step(0.125);  // 0.125 s after the press, within 0.2
    w->safetyOn = false;
    w->SetFireState(0);
    EXPECT_EQ(w->FireState(), 1);
    EXPECT_EQ(w->TapTimeWhenSafetyOn, 0);

    // The remembered press left the state at 1, where the next write would count as a continued
    // hold. Going back to 0 makes it a new press.
    w->_FireState = 0;
    w->safetyOn = true;
    w->SetFireState(2);
    // The press came at 1.125 s and the release is written at 1.375 s, outside the 0.2 s window.
    world->Step(0.25);  // too late
    w->safetyOn = false;
    w->SetFireState(0);
    EXPECT_EQ(w->FireState(), 0);
    EXPECT_EQ(w->TapTimeWhenSafetyOn, 0);
}

// Four of the five writes in the battle are presses, so there are four toasts and NoAmmoTimes is
// 4. The tip is requested once, on the fourth.
TEST_F(FireStateTest, PressesOnAnEmptyWeaponToastInABattleAndAskForTheTipFromTheFourth) {
    const WeaponData& row = Row(Gun());
    DeckSlot(0, row, 0, 0);
    WeaponController* w = MakeWeapon();
    w->WeaponInitialize(&row, 0);
    BattleManager::NowState = BattleManager::State::Boss;
    GuideTipsManagerTestAccess::AmmoTipsRequests() = 0;
    for (int i = 0; i < 3; ++i) w->SetFireState(1);
    EXPECT_EQ(GuideTipsManagerTestAccess::AmmoTipsRequests(), 0);
    w->SetFireState(2);  // a hold is no press
    w->SetFireState(1);
    EXPECT_EQ(GuideTipsManagerTestAccess::AmmoTipsRequests(), 1);
    EXPECT_EQ(ErrorMsgTestAccess::ShownIds(), (std::vector<int>{1000008, 1000008, 1000008, 1000008}));
    EXPECT_EQ(w->NoAmmoTimes, 4);

    BattleManager::NowState = BattleManager::State::Idle;
    // The four battle toasts are still recorded and would hide whether the idle map adds one.
    ErrorMsgTestAccess::ClearShown();
    w->SetFireState(1);
    EXPECT_TRUE(ErrorMsgTestAccess::ShownIds().empty());  // the idle map only plays the sound
    w->FixWeapon();
    EXPECT_EQ(w->NoAmmoTimes, 0);
}

// --- Bursts ---

class BurstTest : public WeaponFixture {
protected:
    // With 30 rounds loaded no burst case runs dry, which keeps reloads out of the measured times.
    WeaponController* Bound(int burst, int loaded = 30) {
        const WeaponData& row = Row(Gun());
        DeckSlot(0, row, loaded, 90);
        WeaponController* w = MakeWeapon();
        w->burstLength = burst;
        w->defaultBurstInterval = 0.25f;
        w->WeaponInitialize(&row, 0);
        world->Step(1);  // rested for a second: a press fires at once
        return w;
    }
};

// Shot times are in seconds from the press frame. A heldSeconds of 0 is a tap that lasts just that
// frame.
struct BurstCase {
    const char* name;
    int burst;
    double heldSeconds;  // after the press frame
    std::vector<float> shotsAfterPress;
};

class BurstTiming : public BurstTest, public ::testing::WithParamInterface<BurstCase> {};

// Holding for 0.75 s releases the trigger in the middle of the second burst, which began at 0.625,
// yet its last shot still leaves at 0.875. The released second at the end gives a started burst
// time to finish and would also reveal a surplus shot.
TEST_P(BurstTiming, ShootsOnTheScheduleOfIntervalsAndPauses) {
    const BurstCase& c = GetParam();
    Bound(c.burst);
    // The press takes effect in the frame about to run, so the reference time is one frame ahead
    // of the clock.
    const float t0 = float(engine::Time::time() + kFrame);
    Frame(1);
    Hold(2, c.heldSeconds);
    Hold(0, 1);
    std::vector<float> rel;
    for (float t : ShotTimes()) rel.push_back(t - t0);
    ASSERT_EQ(rel.size(), c.shotsAfterPress.size());
    for (size_t i = 0; i < rel.size(); ++i) EXPECT_FLOAT_EQ(rel[i], c.shotsAfterPress[i]) << "shot " << i;
}

// Interval 0.125, pause after a burst 0.25: the next burst starts 0.375 after the last shot.
INSTANTIATE_TEST_SUITE_P(
    Table, BurstTiming,
    ::testing::Values(BurstCase{"TapFinishesTheBurst", 3, 0, {0, 0.125f, 0.25f}},
                      BurstCase{
                          "HoldingKeepsBurstsComing", 3, 0.75, {0, 0.125f, 0.25f, 0.625f, 0.75f, 0.875f}},
                      BurstCase{"SingleShotsPausePerShot", 1, 1.2, {0, 0.375f, 0.75f, 1.125f}}),
    [](const auto& info) { return std::string(info.param.name); });

// Counted in frames of 1/64 s, the presses fall on frames 0, 5 and 34. Frame 5 is 0.078 s after
// the shot, less than the 0.125 s interval, and frame 34 is 0.53125 s after it.
TEST_F(BurstTest, ATapFiresAtOnceOnlyAfterRestingOneInterval) {
    WeaponController* w = Bound(1);
    const float t0 = float(engine::Time::time() + kFrame);
    Frame(1);
    Hold(0, 0.0625);
    Frame(1);  // 0.078 s after the shot: too soon, and released before the schedule comes round
    Hold(0, 0.4375);
    Frame(1);  // 0.53 s after the shot: rested, fires at once
    Hold(0, 1);
    const auto t = ShotTimes();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_FLOAT_EQ(t[1] - t0, 0.53125f);
    EXPECT_EQ(w->FireCount, 0);  // the string ended 0.3 s after its last shot
}

TEST_F(BurstTest, RateOfFireBonusShortensThePauseAndAZeroRateNeverDividesByZero) {
    const WeaponData& row = Row(Gun());
    WeaponAttInfo& set = DeckSlot(0, row, 30, 90);
    set.WeaponAttDictionary[WeaponAtt::RateOfFire_Bonus] = 25;
    WeaponController* w = MakeWeapon();
    w->defaultBurstInterval = 0.25f;
    w->WeaponInitialize(&row, 0);
    EXPECT_FLOAT_EQ(w->_defaultBurstInterval(), 0.2f);  // 0.25 / 1.25
    EXPECT_EQ(w->RPM, 600);                             // 480 x 1.25
    // The attribute changes under a bound controller, and FixWeapon works the rate out again. The
    // rate is held at 1 at least, which gives an interval of 60 / 1 = 60 s.
    set.WeaponAttDictionary[WeaponAtt::RateOfFire] = 0;
    w->FixWeapon();
    EXPECT_EQ(w->RPM, 1);
    EXPECT_FLOAT_EQ(w->fireInterval, 60);
}

struct IdBurstCase {
    int id;
    float specValue1;
    WeaponController::OwnerType owner;
    float autoAdd;
    int expected;
};

class IdBursts : public BurstTest, public ::testing::WithParamInterface<IdBurstCase> {};

// The burst length of 3 set here is the fallback that shows when no rule for the id applies.
TEST_P(IdBursts, SomeWeaponsBurstByTheirOwnRule) {
    const IdBurstCase& c = GetParam();
    WeaponData g = Gun(c.id);
    g.m_SpecValue1 = c.specValue1;
    const WeaponData& row = Row(g);
    DeckSlot(0, row, 30, 90);
    AttClass::heroAttInfo = std::make_shared<HeroAttInfo>();
    AttClass::heroAttInfo->AutoWeaponBurstLengthAdd = c.autoAdd;
    WeaponController* w = MakeWeapon();
    w->WeaponOwnerType = c.owner;
    w->burstLength = 3;
    w->WeaponInitialize(&row, 0);
    EXPECT_EQ(w->_burstLength(), c.expected);
}

// Fractions are cut off, not rounded: 4.7 gives 4, and 3 + 2.9 gives 5. Id 1 never drops below one
// shot, and the hero's addition counts for 901 only when the owner is AutoWeapon.
INSTANTIATE_TEST_SUITE_P(Table, IdBursts,
                         ::testing::Values(IdBurstCase{15, 1, WeaponController::OwnerType::Hero, 0, 999},
                                           IdBurstCase{15, 0, WeaponController::OwnerType::Hero, 0, 5},
                                           IdBurstCase{1, 4.7f, WeaponController::OwnerType::Hero, 0, 4},
                                           IdBurstCase{1, 0, WeaponController::OwnerType::Hero, 0, 1},
                                           IdBurstCase{901, 0, WeaponController::OwnerType::AutoWeapon, 2.9f,
                                                       5},
                                           IdBurstCase{901, 0, WeaponController::OwnerType::Hero, 2, 3},
                                           IdBurstCase{50, 1, WeaponController::OwnerType::Hero, 2, 3}));

// The first half stops a burst of three after its press frame. The second sets the charging state
// by hand, and StopShooting must leave both the firing flag and the charge time alone.
TEST_F(BurstTest, StopShootingEndsANormalBurstButNotACharge) {
    WeaponController* w = Bound(3);
    Frame(1);
    ASSERT_TRUE(w->isFiring);
    w->StopShooting();
    EXPECT_FALSE(w->isFiring);
    EXPECT_EQ(w->burstCount, 0);
    w->shootingMode = WeaponController::ShootingMode::TapTimer;
    w->ChargeTime = 1;
    w->isFiring = true;
    w->StopShooting();
    EXPECT_TRUE(w->isFiring);
    EXPECT_FLOAT_EQ(w->ChargeTime, 1);
}

// --- Charge shots ---

class ChargeTest : public WeaponFixture {
protected:
    // 1 s charge; step 1 at half the charge (150 %), step 2 at nine tenths (300 %); 3 stacks.
    WeaponController* Bound() {
        WeaponData g = Gun(60);
        g.m_ShootMode = 1;
        g.m_ChargeTime = 1;
        g.m_Charge_Step1 = 0.5f;
        g.m_Charge_Step2 = 0.9f;
        g.m_ChargeStep1_DamageRate = 150;
        g.m_ChargeStep2_DamageRate = 300;
        g.m_ChargeCombo_StackLimit = 3;
        g.m_Fire_EnegyCost = 2;
        g.m_Charg_EnegyCost = 5;
        const WeaponData& row = Row(g);
        DeckSlot(0, row, 30, 90);
        WeaponController* w = MakeWeapon();
        w->WeaponInitialize(&row, 0);
        world->Step(1);
        return w;
    }
};

// The rates and combos hold one entry per expected shot, in firing order, so an empty list means
// that no shot leaves.
struct ChargeCase {
    const char* name;
    double held;
    std::vector<float> rates;
    std::vector<int> combos;
    int ammoLeft;
};

class ChargeRelease : public ChargeTest, public ::testing::WithParamInterface<ChargeCase> {};

// Holding 0.7 s leaves 0.3 s of charge, under the 0.5 threshold but over 0.1, so step 1 fires and
// 30 - 2 = 28 rounds remain. At 1.25 s the full charge has already fired by itself and the new one
// is too young to fire on release. Holding 3.25 s gives three full charges: 30 - 3 x 5 = 15.
TEST_P(ChargeRelease, ReleaseFiresByHowMuchChargeIsLeft) {
    const ChargeCase& c = GetParam();
    WeaponController* w = Bound();
    EXPECT_FLOAT_EQ(w->ChargeTimeMax, 1);
    // Thresholds are stored as charge time still left, not time passed: 1 - 0.5 = 0.5 s and 1 -
    // 0.9 = 0.1 s.
    EXPECT_FLOAT_EQ(w->ChargeTimeArray[1], 0.5f);
    EXPECT_FLOAT_EQ(w->ChargeTimeArray[2], 0.1f);
    Frame(1);
    Hold(2, c.held);
    Hold(0, 0.5);
    std::vector<float> rates;
    std::vector<int> combos;
    for (const auto& g : BulletTestAccess::GivenLog()) {
        rates.push_back(g.damageRate);
        combos.push_back(g.comboStack);
    }
    EXPECT_EQ(rates, c.rates);
    EXPECT_EQ(combos, c.combos);
    EXPECT_EQ(w->ammoNow(), c.ammoLeft);
    EXPECT_EQ(w->ChargeTime, 0);
}

// Step 1 costs the fire cost (2), step 2 the charge cost (5).
INSTANTIATE_TEST_SUITE_P(Table, ChargeRelease,
                         ::testing::Values(ChargeCase{"TooEarlyFiresNothing", 0.25, {}, {}, 30},
                                           ChargeCase{"PastHalfFiresStepOne", 0.7, {150}, {0}, 28},
                                           ChargeCase{"NearlyFullFiresStepTwo", 0.95, {300}, {0}, 25},
                                           ChargeCase{"FullChargeFiresAndStartsOver", 1.25, {300}, {0}, 25},
                                           ChargeCase{
                                               "HoldingStacksCombos", 3.25, {300, 300, 300}, {0, 1, 2}, 15}),
                         [](const auto& info) { return std::string(info.param.name); });

// The press frame and the first hold add up to 0.078 s, still under the delay. The single released
// frame at the end must hide the circle at once.
TEST_F(ChargeTest, TheCircleAppearsAfterTheShortDelayOnlyWhileHeld) {
    engine::Object* ui = world->CreateObject("Circle");
    PowerCircle* circle = ui->AddComponent<PowerCircle>();
    Bound();
    Frame(1);
    Hold(2, 0.0625);
    EXPECT_FALSE(circle->IsShow());
    Hold(2, 0.0625);  // 0.125 s: past the 0.1 s delay
    EXPECT_TRUE(circle->IsShow());
    EXPECT_FLOAT_EQ(circle->TimeMax, 1);
    Frame(0);
    EXPECT_FALSE(circle->IsShow());
}

}  // namespace
