// The automatic-fire switch: when it may fire, its countdown, and the switch with its notices and
// its save.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../profile/ProfileTestSupport.h"
#include "GameRecorders.h"
#include "battle/BattleManager.h"
#include "combat/AttClass.h"
#include "combat/HeroAttInfo.h"
#include "data/Global.h"
#include "data/WeaponData.h"
#include "engine/anim/Animator.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hero/HeroController.h"
#include "profile/PlayerDataSave.h"
#include "ui/AutoShootIcon.h"
#include "ui/ErrorMsg.h"
#include "ui/UIManager.h"
#include "weapons/WeaponController.h"

namespace {

// A hero whose automatic shot the test answers: it fires unless told it cannot (reloading, no target).
class ScriptedHero : public HeroController {
public:
    // The answer AutoFire gives; a test flips it in mid-run to play a hero that is reloading and
    // then ready again.
    bool canFire = true;
    // Counts every call, refused ones included, so a test can tell "asked and refused" from "never
    // asked".
    int asks = 0;
    bool AutoFire() override {
        ++asks;
        return canFire;
    }
};

// The hero, the weapon and its row are plain members of the fixture, not objects of the world, so
// stepping the world runs only the icon's side. The game code reaches them through
// HeroController::Active, which makes any change to them visible at the next query.
class AutoShootIconTest : public profiletest::ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        ASSERT_FALSE(PlayerDataSave::IsSaveDataExist());  // a fresh data folder; the save paths are set
        PlayerDataSave::Save = std::make_unique<PlayerDataSave::SaveData>();
        // Writes into PlayerDataSave::Save, so it has to come after the save object is made.
        SetIdleMap(7);
        weaponRow.m_ID = 1;
        weaponRow.m_SwitchSfx = "Switch_Pistol";
        // The controller points at the fixture's own row, so a test that changes weaponRow.m_ID
        // changes the held weapon without binding it again.
        weapon.weaponDataNow = &weaponRow;
        hero.weaponController = &weapon;
        HeroController::Active = &hero;
        BattleManager::NowState = BattleManager::State::Idle;
        engine::Object* obj = world->CreateObject("AutoShootIcon");
        icon = obj->AddComponent<AutoShootIcon>();
        obj->AddComponent<engine::Animator>();
        engine::Object* mark = world->CreateObject("AutoIcon", obj);
        icon->AutoIcon = mark->AddComponent<engine::Image>();
        icon->AutoText = world->CreateObject("AutoText", obj)->AddComponent<engine::Text>();
        // The notice and sound records are static and outlive a test; they are emptied last so
        // that a test sees only what its own calls produced.
        ErrorMsgTestAccess::ClearShown();
        GlobalTestAccess::ClearSoundRequests();
    }
    void TearDown() override {
        // The world goes first, while the hero its components may look up is still alive. The
        // static pointer is cleared next, because the hero dies with the fixture and Active would
        // otherwise dangle.
        world.reset();
        HeroController::Active = nullptr;
        ProfileTest::TearDown();
    }
    // The save holds the map id less IdleIDFix, so tests can pass the same map number that
    // AutoShootMapID is compared with.
    static void SetIdleMap(int id) { PlayerDataSave::Save->IdleMapID = id - PlayerDataSave::IdleIDFix; }
    // Installs a new hero block in which only the reduction is set. A test that never calls this
    // runs without a block made by this fixture.
    static void CountdownCut(float seconds) {
        AttClass::heroAttInfo = std::make_shared<HeroAttInfo>();
        AttClass::heroAttInfo->AutoShootTimeReduce = seconds;
    }
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) world->Step(dt);
    }
    // Keeps the order of the requests and marks battle sounds, so "Switch_Pistol" and
    // "Switch_Pistol (battle)" compare as different. Operations other than PlaySFX are left out.
    static std::vector<std::string> Sounds() {
        std::vector<std::string> names;
        for (const auto& r : GlobalTestAccess::SoundRequests())
            if (r.operation == "PlaySFX") names.push_back(r.name + (r.isBattleSfx ? " (battle)" : ""));
        return names;
    }

    std::unique_ptr<engine::World> world;
    WeaponData weaponRow;
    WeaponController weapon;
    ScriptedHero hero;
    AutoShootIcon* icon = nullptr;
};

// One row describes the whole situation the gate looks at, together with the expected answer.
struct GateCase {
    const char* name;
    bool staged;
    bool hero, weapon;
    WeaponController::ShootingMode mode;
    int weaponID;
    int idleMap;
    bool switchOn;
    bool allowed;
};

class AutoShootGate : public AutoShootIconTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(AutoShootGate, AllowsAutomaticFireOnlyWhenEverythingHolds) {
    const GateCase& c = GetParam();
    BattleManager::NowState = c.staged ? BattleManager::State::Boss : BattleManager::State::Idle;
    // The two flags cover different nulls: no hero at all, and a hero that has no weapon
    // controller yet. The query must answer false for both rather than follow the pointer.
    HeroController::Active = c.hero ? &hero : nullptr;
    hero.weaponController = c.weapon ? &weapon : nullptr;
    weapon.set_ShootingMode(c.mode);
    weaponRow.m_ID = c.weaponID;
    SetIdleMap(c.idleMap);
    PlayerDataSave::Save->EnableAutoShoot = c.switchOn;
    EXPECT_EQ(AutoShootIcon::IsAutoShootActive(), c.allowed);

    // The switch shows the same answer.
    icon->SetInfo();
    // SetInfo has to leave the static query's answer in three places that must agree: the
    // CheckShoot flag, the mark's visibility and the text.
    EXPECT_EQ(icon->CheckShoot, c.allowed);
    EXPECT_EQ(icon->AutoIcon->gameObject()->activeSelf(), c.allowed);
    EXPECT_EQ(icon->AutoText->text, c.allowed ? "91222" : "91223");  // text ids read as themselves
}

using SM = WeaponController::ShootingMode;
// Each refusing row differs from the first row in exactly one field, so a failure names the
// condition that broke. Map 6 against 7 and weapon 26 against 27 pin the limits from both sides.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoShootGate,
    ::testing::Values(GateCase{"FromTheFirstAutoFireMap", false, true, true, SM::Normal, 1, 7, true, true},
                      GateCase{"OnALaterMap", false, true, true, SM::Area, 12, 30, true, true},
                      GateCase{"SwitchedOff", false, true, true, SM::Normal, 1, 7, false, false},
                      GateCase{"BelowTheFirstAutoFireMap", false, true, true, SM::Normal, 1, 6, true, false},
                      GateCase{"InAStagedBattle", true, true, true, SM::Normal, 1, 7, true, false},
                      GateCase{"NoHero", false, false, true, SM::Normal, 1, 7, true, false},
                      GateCase{"NoWeapon", false, true, false, SM::Normal, 1, 7, true, false},
                      GateCase{"ChargeWeapon", false, true, true, SM::TapTimer, 1, 7, true, false},
                      GateCase{"Weapon27", false, true, true, SM::Normal, 27, 7, true, false},
                      GateCase{"Weapon26", false, true, true, SM::Normal, 26, 7, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AutoShootIconTest, TheAutoFireMapComesFromTheDefaultValues) {
    // The first allowed map is read from Global at each query: with 3 set here, map 3 passes and
    // map 2 fails, although the other tests use 7.
    Global::AutoShootMapID = 3;
    SetIdleMap(3);
    EXPECT_TRUE(AutoShootIcon::IsAutoShootActive());
    SetIdleMap(2);
    EXPECT_FALSE(AutoShootIcon::IsAutoShootActive());
}

// With heroBlock false the cut is not used at all; the row then checks the countdown without any
// hero block.
struct CountdownCase {
    const char* name;
    bool heroBlock;
    float cut;
    float countdown;
};

class AutoShootCountdown : public AutoShootIconTest, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(AutoShootCountdown, IsTheBaseTimeLessTheHeroesCutNeverBelowHalfASecond) {
    const CountdownCase& c = GetParam();
    if (c.heroBlock) CountdownCut(c.cut);
    // ResetTime is static, yet the result is read from the icon: it has to find the live icon by
    // itself, which lets other code restart the countdown without holding a pointer to it.
    AutoShootIcon::ResetTime();
    EXPECT_FLOAT_EQ(icon->BaseAutoShootTime, c.countdown);
}

// The base is 1.5 s. A cut of 0.5 leaves 1.0, a cut of 1.0 lands exactly on the floor of 0.5, and
// a cut of 1.2 would leave 0.3 and is raised to 0.5.
INSTANTIATE_TEST_SUITE_P(Cuts, AutoShootCountdown,
                         ::testing::Values(CountdownCase{"NoHeroBonusYet", false, 0, 1.5f},
                                           CountdownCase{"NoCut", true, 0, 1.5f},
                                           CountdownCase{"HalfASecondOff", true, 0.5f, 1.0f},
                                           CountdownCase{"DownToTheFloor", true, 1.0f, 0.5f},
                                           CountdownCase{"RaisedToTheFloor", true, 1.2f, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AutoShootIconTest, FiresEachTimeTheCountdownRunsOut) {
    icon->Init();  // the hero equips slot 0 on the idle map
    ASSERT_TRUE(icon->CheckShoot);
    ASSERT_FLOAT_EQ(icon->BaseAutoShootTime, 1.5f);
    // 0.125 is exact in binary, so twelve frames reach exactly 0 with no rounding. The shot needs
    // a value below 0 and therefore comes in the thirteenth frame.
    Frames(12, 0.125f);  // 1.5 s: the countdown stands at 0, not below
    EXPECT_EQ(hero.asks, 0);
    world->Step(0.125f);
    EXPECT_EQ(hero.asks, 1);
    // AutoShootActive is up only for the frame of the shot; the next step takes it down again.
    EXPECT_TRUE(AutoShootIcon::AutoShootActive);
    EXPECT_FLOAT_EQ(icon->BaseAutoShootTime, 1.5f);
    world->Step(0.125f);
    EXPECT_FALSE(AutoShootIcon::AutoShootActive);
    // The step above already used 0.125 s of the new countdown, so these twelve frames bring it to
    // -0.125 and to the second shot.
    Frames(12, 0.125f);
    EXPECT_EQ(hero.asks, 2);
}

TEST_F(AutoShootIconTest, TouchesEveryFewTenthsKeepItFromFiring) {
    CountdownCut(1.2f);  // a 0.5 s countdown
    icon->Init();
    for (int touch = 0; touch < 25; ++touch) {  // 10 s, a touch every 0.4 s
        // Eight frames take 0.4 s and leave about 0.1 s on the countdown, which the touch then
        // sets back to 0.5.
        Frames(8, 0.05f);
        AutoShootIcon::ResetTime();
    }
    EXPECT_EQ(hero.asks, 0);
    // The countdown falls below 0 in the tenth or eleventh frame, depending on rounding. Either
    // way the new 0.5 s cannot run out within these twelve frames, so exactly one shot is
    // expected.
    Frames(12, 0.05f);  // no touch for 0.6 s
    EXPECT_EQ(hero.asks, 1);
}

TEST_F(AutoShootIconTest, AskesEveryFrameWhileTheHeroCannotFire) {
    icon->Init();
    hero.canFire = false;  // reloading
    // Thirteen frames bring the countdown to -0.125, where the first request is made and refused.
    Frames(13, 0.125f);
    ASSERT_EQ(hero.asks, 1);
    // A refusal does not restart the countdown: it stays below 0 and keeps falling, so each of
    // these four frames asks again.
    Frames(4, 0.125f);
    EXPECT_EQ(hero.asks, 5);
    EXPECT_LT(icon->BaseAutoShootTime, 0);
    EXPECT_FALSE(AutoShootIcon::AutoShootActive);
    hero.canFire = true;
    // The first frame in which the hero can fire does so at once, without a new wait, and only
    // this success puts the countdown back to 1.5 s.
    world->Step(0.125f);
    EXPECT_EQ(hero.asks, 6);
    EXPECT_TRUE(AutoShootIcon::AutoShootActive);
    EXPECT_FLOAT_EQ(icon->BaseAutoShootTime, 1.5f);
}

TEST_F(AutoShootIconTest, AStagedBattleStopsTheCountdown) {
    icon->Init();
    BattleManager::NowState = BattleManager::State::Boss;
    icon->Init();  // the battle's first equip
    EXPECT_FALSE(icon->CheckShoot);
    // 2.5 s is well past the 1.5 s countdown, so a running countdown would have asked at least
    // once.
    Frames(20, 0.125f);
    EXPECT_EQ(hero.asks, 0);
}

struct ToggleCase {
    const char* name;
    WeaponController::ShootingMode mode;
    int weaponID;
    bool before;
    // The text id of the one notice the click must bring up, for a refusal as well as for a flip.
    int toast;
    bool after;
    std::vector<std::string> sounds;  // after the click's own
};

class AutoShootToggle : public AutoShootIconTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(AutoShootToggle, FlipsTheSavedSwitchOrRefuses) {
    const ToggleCase& c = GetParam();
    weapon.set_ShootingMode(c.mode);
    weaponRow.m_ID = c.weaponID;
    PlayerDataSave::Save->EnableAutoShoot = c.before;
    icon->Click();

    EXPECT_EQ(ErrorMsgTestAccess::ShownIds(), std::vector<int>{c.toast});
    // The click's own sound comes first in every case, even when the switch then refuses.
    std::vector<std::string> sounds{"Click"};
    sounds.insert(sounds.end(), c.sounds.begin(), c.sounds.end());
    EXPECT_EQ(Sounds(), sounds);
    EXPECT_EQ(PlayerDataSave::Save->EnableAutoShoot, c.after);
    // Equal values before and after mark a refusal. The setup asserted that no save data existed,
    // so the missing file proves that nothing was written.
    if (c.before == c.after) {
        EXPECT_FALSE(Exists("GameDataNew.sav"));  // a refusal changes nothing
        return;
    }
    // Saved at once, not left to the next save.
    EXPECT_EQ(ReadProfile("GameDataNew.sav").EnableAutoShoot, c.after);
    EXPECT_EQ(icon->CheckShoot, c.after);
    EXPECT_EQ(icon->AutoText->text, c.after ? "91222" : "91223");
}

// The refusals start from both switch states, so the saved value must be kept whatever it was.
// Switching on also plays the held weapon's own switch sound as a battle sound, while switching
// off adds nothing to the click.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoShootToggle,
    ::testing::Values(ToggleCase{"On", SM::Normal, 1, false, 91225, true, {"Switch_Pistol (battle)"}},
                      ToggleCase{"Off", SM::Normal, 1, true, 91226, false, {}},
                      ToggleCase{"ChargeWeaponRefused", SM::TapTimer, 1, true, 91224, true, {"Error"}},
                      ToggleCase{"Weapon27Refused", SM::Normal, 27, false, 91227, false, {"Error"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AutoShootIconTest, ShowAndHideOnlyFromTheFirstAutoFireMapOnTheIdleMap) {
    auto* animator = icon->gameObject()->GetComponent<engine::Animator>();
    // One map below the first allowed one; neither call may set its trigger.
    SetIdleMap(6);
    icon->ShowIcon();
    icon->HideIcon();
    EXPECT_FALSE(animator->GetBool("Show"));
    EXPECT_FALSE(animator->GetBool("Hide"));

    SetIdleMap(7);
    icon->ShowIcon();
    EXPECT_TRUE(animator->GetBool("Show"));
    icon->HideIcon();
    EXPECT_TRUE(animator->GetBool("Hide"));
    // The world is not stepped in this test, so the animator never uses up a trigger; each stays
    // set until it is cleared by hand.
    animator->ResetTrigger("Show");
    animator->ResetTrigger("Hide");

    // Not in a staged battle, and not shown under an open menu group.
    BattleManager::NowState = BattleManager::State::Boss;
    icon->ShowIcon();
    icon->HideIcon();
    BattleManager::NowState = BattleManager::State::Idle;
    UIManager* ui = world->CreateObject("UIManager")->AddComponent<UIManager>();
    ui->UIGroupObj = world->CreateObject("UIGroupObj");
    icon->ShowIcon();
    // Because triggers stay set, these two checks cover the calls in the staged battle as well as
    // the show under the open group.
    EXPECT_FALSE(animator->GetBool("Show"));
    EXPECT_FALSE(animator->GetBool("Hide"));
    icon->HideIcon();  // the tab buttons hide it under the group
    EXPECT_TRUE(animator->GetBool("Hide"));
}

}  // namespace
