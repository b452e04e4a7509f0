// The power-up marker from its shipped template: the hero level with it (within 5 along x) opens
// the dialog once the fade is over, and hiding fades it and takes it off the field once.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ProcessReset.h"
#include "SettingLogTestAccess.h"
#include "battle/BattleManager.h"
#include "battle/PowerUpIconEffect.h"
#include "data/MapData.h"
#include "engine/anim/Animator.h"
#include "engine/core/Clock.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/resource/Resources.h"
#include "engine/resource/Template.h"
#include "hero/HeroController.h"
#include "ui/UIManager.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// The marker at x 0 on a boss map that offers the power-up at stage 1, a hero, and the screen
// layer's power-up dialog as a plain shut object.
class PowerUpMarker : public ::testing::Test {
protected:
    void SetUp() override {
        // Process-wide state such as BattleManager's statics and PowerUpIconEffect::NeedCheckPos
        // outlives a test, so it is reset before each one is set up and again at the end of
        // TearDown.
        testsupport::ResetProcessState();
        savedRoots_ = engine::Resources::Roots();
        engine::Resources::SetRoots({LD_CONTENT_DIR});
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        // The map's power-up stage equals the StageID set just below, so the offer is on by
        // default; the StageNotOffering row moves StageID to 2 and the dialog stays shut.
        map.m_PowerUp = 1;
        BattleManager::MapID_Now = &map;
        BattleManager::NowState = BattleManager::State::Boss;
        BattleManager::StageID = 1;
        BattleManager::Active = &battle;
        ui = world->CreateObject("UIManager")->AddComponent<UIManager>();
        engine::Object* dialog = world->CreateObject("WeaponPowerUpUI");
        dialog->SetActive(false);
        ui->WeaponPowerUpUIObj = dialog;
        heroObj = world->CreateObject("Hero");
        heroObj->AddComponent<HeroController>();
        markerObj = engine::Instantiate(PowerUpIconEffect::Path, nullptr);
        // A fatal failure here ends SetUp and gtest skips the test body, so the tests may use
        // markerObj and marker without checking them. TearDown still runs.
        ASSERT_NE(markerObj, nullptr);
        // The marker stands at z 6 and HeroAt puts the hero at z 2, so they are 4 apart in depth.
        // At x 5 the straight distance is about 6.4, yet the dialog must open, which proves that
        // just the x distance counts.
        markerObj->transform()->setPosition({0, 0, 6});
        marker = markerObj->GetComponent<PowerUpIconEffect>();
        ASSERT_NE(marker, nullptr);
        battle.PowerUpGroupObj = markerObj;
        world->Step(kFrame);
    }
    void TearDown() override {
        // Active points at a member of this fixture, so it must not outlast it. The world is then
        // destroyed by hand because it is declared before battle and map: left to the destructor
        // it would go after them, with its objects still alive while those two are already gone.
        BattleManager::Active = nullptr;
        world.reset();
        engine::Resources::SetRoots(savedRoots_);
        testsupport::ResetProcessState();
    }
    bool DialogOpen() const { return ui->WeaponPowerUpUIObj->activeSelf(); }
    void HeroAt(float x) { heroObj->transform()->setPosition({x, 0, 2}); }
    // Dereferences the icon's animator unchecked, so it must not be called once IconObj has been
    // swapped for an object without one.
    engine::Animator& Icon() const { return *marker->IconObj->GetComponent<engine::Animator>(); }
    // One live emitting system is enough. Null entries are skipped, and an empty list reads as not
    // emitting.
    bool Emitting() const {
        for (const auto& p : marker->particleSystems)
            if (p && p->emitting) return true;
        return false;
    }

    std::unique_ptr<engine::World> world;
    BattleManager battle;  // registered, never stepped
    MapData map;
    UIManager* ui = nullptr;
    engine::Object* heroObj = nullptr;
    engine::Object* markerObj = nullptr;
    PowerUpIconEffect* marker = nullptr;

private:
    std::vector<std::filesystem::path> savedRoots_;
};

struct ReachCase {
    const char* name;
    float heroX;
    bool fadeOver;  // NeedCheckPos
    int stage;
    bool opens;
};

class PowerUpMarkerReach : public PowerUpMarker, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(PowerUpMarkerReach, OpensTheDialogWhenTheHeroIsLevelWithIt) {
    const ReachCase& c = GetParam();
    // The stage and the flag are set after SetUp has run its own frame, so each row is decided by
    // the single step below.
    BattleManager::StageID = c.stage;
    PowerUpIconEffect::NeedCheckPos = c.fadeOver;
    HeroAt(c.heroX);
    world->Step(kFrame);
    EXPECT_EQ(DialogOpen(), c.opens);
}

// The reach includes its edge: 5 opens and 5.01 does not, and -5 shows that the side does not
// matter. The last two rows put the hero right on the marker, so nothing but the flag or the stage
// can keep the dialog shut.
INSTANTIATE_TEST_SUITE_P(Table, PowerUpMarkerReach,
                         ::testing::Values(ReachCase{"AtFive", 5, true, 1, true},
                                           ReachCase{"PastFive", 5.01f, true, 1, false},
                                           ReachCase{"FiveToTheLeft", -5, true, 1, true},
                                           ReachCase{"OnIt", 0, true, 1, true},
                                           ReachCase{"BeforeTheFadeEnds", 0, false, 1, false},
                                           ReachCase{"StageNotOffering", 0, true, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PowerUpMarker, OpensAgainWhileTheHeroStaysThere) {
    PowerUpIconEffect::NeedCheckPos = true;
    HeroAt(1);
    world->Step(kFrame);
    ASSERT_TRUE(DialogOpen());
    ui->WeaponPowerUpUIObj->SetActive(false);  // shut without hiding the marker
    // Opening does not use up the check: NeedCheckPos is still set and the hero is still at x 1,
    // so the next frame opens the dialog again.
    world->Step(kFrame);
    EXPECT_TRUE(DialogOpen());
}

TEST_F(PowerUpMarker, ShowsOnActivationAndWaitsForTheFade) {
    // SetUp has already stepped a frame, so the animator may still be in its first state or have
    // moved on; both are accepted.
    EXPECT_TRUE(Icon().IsInState("Show") || Icon().IsInState("Float"));
    EXPECT_TRUE(Emitting());
    EXPECT_FALSE(marker->particleSystems.empty());
    EXPECT_FALSE(PowerUpIconEffect::NeedCheckPos);
}

TEST_F(PowerUpMarker, HidingTwiceFadesOnceAndLeavesOnceASecondAfterTheFirst) {
    PowerUpIconEffect::NeedCheckPos = true;
    HeroAt(20);  // far away: the dialog stays shut
    marker->Hide();
    EXPECT_TRUE(marker->HideFlag);
    EXPECT_FALSE(Emitting());
    // The clock stands at 0.6 s after the first Hide here and at 1.05 s after the next advance.
    // Had the second Hide restarted the wait, the marker would leave at about 1.6 s and still be
    // active at the check.
    world->Advance(0.6, 60);
    EXPECT_TRUE(markerObj->activeSelf());
    EXPECT_TRUE(Icon().IsInState("Gone"));
    marker->Hide();  // nothing new: no second fade, no later leave
    EXPECT_TRUE(Icon().IsInState("Gone"));
    world->Advance(0.45, 60);
    EXPECT_FALSE(markerObj->activeSelf());
    EXPECT_FALSE(PowerUpIconEffect::NeedCheckPos);
    // Shown again (the next stage that offers it): afresh, and hidable again.
    markerObj->SetActive(true);
    // Checked with no step in between: the activation itself clears the flag and starts the
    // particles.
    EXPECT_FALSE(marker->HideFlag);
    EXPECT_TRUE(Emitting());
    marker->Hide();
    world->Advance(1.05, 60);
    EXPECT_FALSE(markerObj->activeSelf());
}

TEST_F(PowerUpMarker, AHiddenMarkerOpensNothing) {
    PowerUpIconEffect::NeedCheckPos = true;
    HeroAt(0);
    // NeedCheckPos is set and the hero stands on the marker, so the hide alone has to stop the
    // check, already in the very next frame and long before the object leaves.
    marker->Hide();
    world->Step(kFrame);
    EXPECT_FALSE(DialogOpen());
}

TEST_F(PowerUpMarker, TheBattleHidesItThroughItsFade) {
    battle.HidePowerUpGroup();
    // The flag shows that the battle went through the marker's own Hide; switching the object off
    // directly would fail the next check.
    EXPECT_TRUE(marker->HideFlag);
    EXPECT_TRUE(markerObj->activeSelf());
    world->Advance(1.05, 60);
    EXPECT_FALSE(markerObj->activeSelf());
}

TEST_F(PowerUpMarker, ShuttingTheDialogThroughTheScreenLayerHidesIt) {
    PowerUpIconEffect::NeedCheckPos = true;
    HeroAt(0);
    world->Step(kFrame);
    ASSERT_TRUE(DialogOpen());
    // Unlike the plain SetActive(false) in OpensAgainWhileTheHeroStaysThere, this way of shutting
    // also hides the marker. Without that, the next frame would open the dialog again under the
    // player.
    ui->OpenWeaponPowerUpUIObj(false);
    EXPECT_FALSE(DialogOpen());
    EXPECT_TRUE(marker->HideFlag);
    world->Step(kFrame);
    EXPECT_FALSE(DialogOpen());  // the hero still stands there: the marker is going
}

TEST_F(PowerUpMarker, AnIconWithoutItsAnimatorIsSaidOnce) {
    std::vector<std::string> lines;
    SettingLogTestAccess::SetListener([&](bool, std::string_view line) { lines.emplace_back(line); });
    // Switched off and on around the swap so that the activation runs again, this time with the
    // icon that has no animator.
    markerObj->SetActive(false);
    marker->IconObj = marker->CircleEffect;  // an icon without an animator
    markerObj->SetActive(true);
    marker->Hide();
    // The listener holds a reference to the local list, so it is removed before the test ends. The
    // single line expected covers both the activation and the Hide.
    SettingLogTestAccess::SetListener(nullptr);
    EXPECT_EQ(lines.size(), 1u);
    // Leaving the field does not depend on the animator: the marker goes after the same wait.
    world->Advance(1.05, 60);
    EXPECT_FALSE(markerObj->activeSelf());
}

}  // namespace
