// The joins of a boss fight on the shipped tables: the stage-change fade with its input cover and
// screen switch, the hero's walk and return, the leave-battle dialog, and the win delay.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ShippedBattleTest.h"
#include "battle/BattleManager.h"
#include "battle/ChangeStageAnimation.h"
#include "battle/ChangeStageAnimation_Under.h"
#include "data/DataTables.h"
#include "data/IdleMapData.h"
#include "data/WeaponData.h"
#include "enemies/EnemyController.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/resource/Resources.h"
#include "engine/resource/Template.h"
#include "hero/HeroActionManager.h"
#include "hero/HeroController.h"
#include "profile/DataManager.h"
#include "screens/ChestButton.h"
#include "ui/ExitBattleUI.h"
#include "ui/SightBead.h"
#include "ui/UIBlackCover.h"
#include "ui/UIManager.h"

namespace {

// Stands in for a deck that kills whatever enters the field at once.
class KillAll : public engine::Behaviour {
public:
    // While true, live enemies are hit on each Update; a test sets it to false when it needs an
    // enemy to stay on the field.
    bool firing = true;

protected:
    void Update() override {
        if (!firing) return;
        // The loop walks a copy, so a kill that changes BattleManager::enemys cannot invalidate
        // the iteration.
        const std::vector<EnemyController*> live = BattleManager::enemys;
        for (EnemyController* e : live)
            if (e && !e->IsDead()) e->GetDamage(1e12, WeaponController::DamageType::Strike, 0);
    }
};

// The battle field with the screen layer's fades, cover and two screens, and the hero.
class FadeJoinTest : public battletest::ShippedBattleTest {
protected:
    // When Ready() is false this returns early and ui, bm and deck stay null.
    void SetUp() override {
        ShippedBattleTest::SetUp();
        if (!Ready()) return;
        ui = world->CreateObject("UIManager")->AddComponent<UIManager>();
        ui->MainUIObj = world->CreateObject("MainUI");
        ui->BattleUIObj = world->CreateObject("BattleUI");
        ui->BattleUIObj->SetActive(false);
        ui->ResourcesUIObj = world->CreateObject("ResourcesUI");
        ui->CoverObj = world->CreateObject("Cover");
        ui->CoverObj->SetActive(false);
        ui->ChangeStageAnimationObj = world->CreateObject("Fade");
        // Both fade objects start inactive because FadeOver takes an active one as a fade still
        // running.
        ui->ChangeStageAnimationObj->SetActive(false);
        ui->ChangeStageAnimationObj->AddComponent<ChangeStageAnimation>();
        ui->ChangeStageAnimationObj_Under = world->CreateObject("FadeUnder");
        ui->ChangeStageAnimationObj_Under->SetActive(false);
        ui->ChangeStageAnimationObj_Under->AddComponent<ChangeStageAnimation_Under>();
        chest = world->CreateObject("ChestButton", ui->MainUIObj.Get());
        chest->AddComponent<ChestButton>();
        bm = MakeField();
        heroObj = engine::Instantiate(*world, *engine::Resources::LoadTemplate("HeroPrefab/Hero"));
        ASSERT_TRUE(heroObj);
        deck = world->CreateObject("Deck")->AddComponent<KillAll>();
        // The world runs for half a second before the checks on the statics below. The helpers
        // dereference idleMapDataNow and HeroActionManager::Active without checks of their own,
        // and a failed ASSERT in SetUp keeps the test body from running.
        world->Advance(0.5);
        ASSERT_NE(BattleManager::idleMapDataNow, nullptr);
        ASSERT_NE(HeroActionManager::Active, nullptr);
        ASSERT_TRUE(HeroController::Active && HeroController::Active->weaponController);
    }

    // Fills the kill count, presses the boss button and requires the state to be Boss as soon as
    // the press returns, with no frame between. A failed ASSERT leaves only this helper, not the
    // calling test.
    void StartBossFight() {
        world->Advance(1.5);  // the deck clears the idle map's seeded enemies
        // The count goes to the map's maximum both in BattleManager and in the profile, so the two
        // agree when the button is pressed.
        BattleManager::KillNum = BattleManager::idleMapDataNow->m_KillNumMax;
        DataManager::IdleMapKillNum(BattleManager::KillNum);
        ui->ClickBossButton();
        ASSERT_EQ(BattleManager::NowState, BattleManager::State::Boss);
    }
    // Into stage 1 with its first enemy on the field, the deck holding fire.
    void FightStageOne() {
        // The deck keeps firing through the opening and is stopped only after the fade flag
        // clears. It must be stopped before the wait for an enemy, or a new arrival would be
        // struck down by KillAll.
        StartBossFight();
        ASSERT_TRUE(RunUntil([] { return BattleManager::StageID == 1 && BattleManager::BattleStart; }, 5));
        ASSERT_TRUE(RunUntil([this] { return !bm->NextStageAnimationFlag; }, 5));
        deck->firing = false;
        ASSERT_TRUE(RunUntil([] { return !BattleManager::enemys.empty(); }, 10));
    }
    // Callers wrap the result in ASSERT_TRUE, so that later checks do not run on a state that was
    // not reached within the limit.
    template <class F>
    bool RunUntil(F done, double seconds) {
        return battletest::StepUntil(*world, done, seconds);
    }
    // Stricter than a cleared NextStageAnimationFlag: both fade objects must have gone inactive
    // too.
    bool FadeOver() const {
        return !bm->NextStageAnimationFlag && !ui->ChangeStageAnimationObj->activeSelf() &&
               !ui->ChangeStageAnimationObj_Under->activeSelf();
    }
    static float HeroX() { return HeroActionManager::Active->transform()->localPosition().x; }
    // One unit left of the hero's lower walking limit: with a limit of -2 the start is -3.
    static float LineStart() { return HeroActionManager::Active->MoveLimitX_min - 1; }
    // The slack of 1.2 below the lower limit takes in LineStart with 0.2 to spare. With limits of
    // -2 and 2, x may run from -3.2 to 2.5, and the start at -3 passes.
    static bool OnItsLine(float x) {
        const HeroActionManager* m = HeroActionManager::Active;
        return x >= m->MoveLimitX_min - 1.2f && x <= m->MoveLimitX_max + 0.5f;
    }

    // These point at objects created in the world during SetUp; the fixture does not own them.
    UIManager* ui = nullptr;
    BattleManager* bm = nullptr;
    KillAll* deck = nullptr;
    engine::Object* heroObj = nullptr;
    engine::Object* chest = nullptr;
};

// The moment of the fade after a lost fight at which the player acts.
enum class Moment { BeforeBlack, AtBlack, AfterBlackOver };
enum class Act { BossButton, BossFightStart, SecondLoss };

// One row of the table: what the player does, when, and whether a new fight is expected to come of
// it.
struct FadeCase {
    const char* name;
    Moment moment;
    Act act;
    bool startsFight;
};

class FadeMoments : public FadeJoinTest, public ::testing::WithParamInterface<FadeCase> {};

// Loses a fight in stage 1, acts at the chosen moment of the fade and then follows one of two
// paths: the act is refused and the idle map returns, or a second fight opens.
TEST_P(FadeMoments, OnlyAnIdleFieldAfterTheBlackLiftsTakesANewFight) {
    const FadeCase& c = GetParam();
    FightStageOne();
    // Taken after the fight's own opening, so only later blacks count. If it reads 1 here, a
    // refused act must end at 2 and an accepted one at 3: the return to the idle map, then the new
    // fight's opening.
    const int blacks = BattleManager::ChangeStageTimes();
    bm->Lose(1);
    switch (c.moment) {
        case Moment::BeforeBlack:
            // A single frame puts the act inside the fade but ahead of the black moment.
            world->Step(1.0 / 45);
            break;
        case Moment::AtBlack:
            ASSERT_TRUE(RunUntil([] { return ChangeStageAnimation::MapSwitchFlag; }, 5));
            break;
        case Moment::AfterBlackOver:
            // Waits for the flag alone and not for FadeOver, so the act may come while a fade
            // object is still active.
            ASSERT_TRUE(RunUntil([this] { return !bm->NextStageAnimationFlag; }, 5));
            break;
    }
    switch (c.act) {
        case Act::BossButton:
            ui->ClickBossButton();
            break;
        case Act::BossFightStart:
            // Calls the manager directly, so its own refusal is tested apart from whatever the
            // button does.
            bm->BossFightStart(0);
            break;
        case Act::SecondLoss:
            bm->Lose(2);
            break;
    }
    // Read with no frame in between, so the act must be taken or refused within the call itself.
    EXPECT_EQ(BattleManager::NowState == BattleManager::State::Boss, c.startsFight);
    if (!c.startsFight) {
        // One black moment brings the idle map back, and nothing follows it.
        ASSERT_TRUE(RunUntil([this] { return FadeOver(); }, 5));
        // Three more seconds give a fade or fight that was merely postponed time to show up in the
        // count and the state.
        world->Advance(3);
        EXPECT_EQ(BattleManager::ChangeStageTimes(), blacks + 1);
        EXPECT_EQ(BattleManager::NowState, BattleManager::State::Idle);
        EXPECT_EQ(BattleManager::StageID, 1);  // the lost fight's
        return;
    }
    // The new fight opens with its own fade and plays stage 1 first.
    ASSERT_TRUE(RunUntil([] { return BattleManager::StageID == 1 && BattleManager::BattleStart; }, 5));
    EXPECT_EQ(BattleManager::ChangeStageTimes(), blacks + 2);
    ASSERT_TRUE(RunUntil([] { return !BattleManager::enemys.empty(); }, 10));
    // Still stage 1 once an enemy is out, so the new fight has not skipped ahead.
    EXPECT_EQ(BattleManager::StageID, 1);
}

// Eight of the nine pairings; a second loss after the black is over has no row. The row's name
// becomes part of the test name, so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    AfterALoss, FadeMoments,
    ::testing::Values(FadeCase{"ButtonBeforeBlack", Moment::BeforeBlack, Act::BossButton, false},
                      FadeCase{"ButtonAtBlack", Moment::AtBlack, Act::BossButton, false},
                      FadeCase{"ButtonAfterBlackOver", Moment::AfterBlackOver, Act::BossButton, true},
                      FadeCase{"StartBeforeBlack", Moment::BeforeBlack, Act::BossFightStart, false},
                      FadeCase{"StartAtBlack", Moment::AtBlack, Act::BossFightStart, false},
                      FadeCase{"StartAfterBlackOver", Moment::AfterBlackOver, Act::BossFightStart, true},
                      FadeCase{"LossBeforeBlack", Moment::BeforeBlack, Act::SecondLoss, false},
                      FadeCase{"LossAtBlack", Moment::AtBlack, Act::SecondLoss, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows the cover and the screens through two fades in one run, into the fight and back out
// after a loss, with the screen checks reversed the second time.
TEST_F(FadeJoinTest, TheFadeCoversInputAndSwitchesTheScreensAtTheBlackMoment) {
    StartBossFight();
    // The cover blocks input from the fight's start; the idle screen stays until the black.
    EXPECT_TRUE(ui->CoverObj->activeSelf());
    EXPECT_TRUE(ui->MainUIObj->activeSelf());
    ASSERT_TRUE(RunUntil([] { return ChangeStageAnimation::MapSwitchFlag; }, 5));
    EXPECT_TRUE(ui->BattleUIObj->activeSelf());
    EXPECT_FALSE(ui->MainUIObj->activeSelf());
    EXPECT_FALSE(ui->ResourcesUIObj->activeSelf());
    EXPECT_TRUE(ui->CoverObj->activeSelf());
    ASSERT_TRUE(RunUntil([this] { return !bm->NextStageAnimationFlag; }, 5));
    EXPECT_FALSE(ui->CoverObj->activeSelf());

    deck->firing = false;
    ASSERT_TRUE(RunUntil([] { return !BattleManager::enemys.empty(); }, 10));
    bm->Lose(1);
    // No frame has run since Lose, so the cover must be up at once, while the battle screen waits
    // for the black.
    EXPECT_TRUE(ui->CoverObj->activeSelf());
    EXPECT_TRUE(ui->BattleUIObj->activeSelf());
    ASSERT_TRUE(RunUntil([] { return ChangeStageAnimation::MapSwitchFlag; }, 5));
    EXPECT_TRUE(ui->MainUIObj->activeSelf());
    EXPECT_TRUE(ui->ResourcesUIObj->activeSelf());
    EXPECT_FALSE(ui->BattleUIObj->activeSelf());
    ASSERT_TRUE(RunUntil([this] { return FadeOver(); }, 5));
    EXPECT_FALSE(ui->CoverObj->activeSelf());
}

TEST_F(FadeJoinTest, AfterALossTheHeroWalksOffAndComesBackToItsLine) {
    FightStageOne();
    bm->Lose(1);
    // Read before any frame passes, so the walk is measured from where the loss caught the hero.
    const float atLoss = HeroX();
    // At 45 frames a second the walk covers about 0.067 units a frame, so the tolerance of 0.15
    // forgives a little over two frames.
    world->Advance(1, 45);
    // The stage-change walk: to the right at 3 units a second.
    EXPECT_NEAR(HeroX() - atLoss, 3, 0.15);
    ASSERT_TRUE(RunUntil([] { return ChangeStageAnimation::MapSwitchFlag; }, 5));
    EXPECT_NEAR(HeroX(), LineStart(), 0.1);
    ASSERT_TRUE(RunUntil([this] { return !bm->NextStageAnimationFlag; }, 5));
    EXPECT_NEAR(HeroX(), LineStart(), 0.1);
    // Checks 180 single frames, not just the end position, so even a one-frame jump off the line
    // fails and is reported with its frame number.
    for (int frame = 0; frame < 4 * 45; ++frame) {
        world->Step(1.0 / 45);
        ASSERT_TRUE(OnItsLine(HeroX())) << "x " << HeroX() << " at frame " << frame;
    }
}

TEST_F(FadeJoinTest, TheOpeningFadeOfAFightBringsTheHeroBackToItsLine) {
    // The deck is left firing for the whole test, since stage 1 has to be cleared to reach stage
    // 2.
    StartBossFight();
    ASSERT_TRUE(RunUntil([] { return ChangeStageAnimation::MapSwitchFlag; }, 5));
    EXPECT_NEAR(HeroX(), LineStart(), 0.1);
    ASSERT_TRUE(RunUntil([this] { return !bm->NextStageAnimationFlag; }, 5));
    EXPECT_NEAR(HeroX(), LineStart(), 0.1);
    // Stage 2 follows at once on the same map: no walk, the hero stays on its line.
    ASSERT_TRUE(RunUntil([] { return BattleManager::StageID == 2; }, 60));
    for (int frame = 0; frame < 2 * 45; ++frame) {
        world->Step(1.0 / 45);
        ASSERT_TRUE(OnItsLine(HeroX())) << "x " << HeroX() << " at frame " << frame;
    }
}

TEST_F(FadeJoinTest, TheBlackCoverPutsTheHeroAtTheStartOfItsLineTwoFramesLater) {
    engine::Object* coverObj = world->CreateObject("UIBlackCover");
    auto* cover = coverObj->AddComponent<UIBlackCover>();
    world->Advance(2, 45);
    // Guards the last check: it would prove nothing if the hero were still standing at the start
    // of its line.
    ASSERT_GT(std::abs(HeroX() - LineStart()), 0.5f);
    cover->HideCover();
    // The position is read only after the third frame, so the check says that the move has
    // happened by then.
    world->Step(1.0 / 45);
    world->Step(1.0 / 45);
    world->Step(1.0 / 45);
    EXPECT_NEAR(HeroX(), LineStart(), 0.1);
}

// A weapon that fires straight ahead keeps its aim marker through a stage that follows on the same
// map; the marker goes for the walk after the last stage and is back when the black lifts.
TEST_F(FadeJoinTest, TheFrontAimMarkerGoesOnlyForTheWalk) {
    StartBossFight();
    ASSERT_TRUE(RunUntil([] { return BattleManager::StageID == 1 && BattleManager::BattleStart; }, 5));
    ASSERT_TRUE(RunUntil([this] { return !bm->NextStageAnimationFlag; }, 5));
    // The deck's first weapon fires straight ahead from now on, also after each re-equip.
    (*DataTables::WeaponTable)[HeroController::Active->weaponController->weaponDataNow->m_ID]->m_AimMode =
        int(WeaponController::AimingMode::Front);
    // The edit above is to the table row, so the weapon is set up again and the next line confirms
    // that the new mode has reached the controller.
    HeroController::Active->ResetAllWeaponInfo(false, 0);
    ASSERT_EQ(HeroController::Active->weaponController->aimingMode, WeaponController::AimingMode::Front);
    if (!HeroController::Active->weaponController->SightBeadObj) ui->ShowSightBead(nullptr);
    // Looks up the weapon and its marker afresh on each call, as a re-equip may change them. A
    // missing link counts as not shown, and so does an inactive parent or a set HideFlag.
    const auto shown = [] {
        WeaponController* w = HeroController::Active->weaponController;
        engine::Object* bead = w ? w->SightBeadObj.Get() : nullptr;
        const SightBead* b = bead ? bead->GetComponent<SightBead>() : nullptr;
        return b && bead->activeInHierarchy() && !b->HideFlag;
    };
    ASSERT_TRUE(shown());
    ASSERT_TRUE(RunUntil([] { return BattleManager::StageID == 2; }, 60));
    EXPECT_TRUE(shown()) << "stage 2 follows at once";
    ASSERT_TRUE(RunUntil([this] { return bm->NextStageAnimationFlag; }, 60)) << "the last stage cleared";
    EXPECT_FALSE(shown());
    // Waits for both conditions, as the marker is expected back only when the field is idle and
    // the fade flag has cleared.
    ASSERT_TRUE(RunUntil(
        [this] {
            return BattleManager::NowState == BattleManager::State::Idle && !bm->NextStageAnimationFlag;
        },
        20));
    EXPECT_TRUE(shown());
}

// The leave dialog's OK is a loss in a fight, and in the win delay the loss wins over the win.
struct LeaveCase {
    const char* name;
    bool inWinDelay;
    bool byDialog;  // else the road blocks report the loss
};

class LeaveBattle : public FadeJoinTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveBattle, LosesTheFightWithoutTheIdleMapReward) {
    const LeaveCase& c = GetParam();
    engine::Object* dialogObj = world->CreateObject("ExitBattleUI");
    dialogObj->SetActive(false);
    auto* dialog = dialogObj->AddComponent<ExitBattleUI>();
    // Long enough that one second into the delay the win is still pending.
    bm->BossWinDelayTime = 3;
    if (c.inWinDelay) {
        // Only StartBossFight is used here, because the deck must go on firing to clear both
        // stages; FightStageOne would stop it.
        StartBossFight();
        ASSERT_TRUE(RunUntil(
            [this] {
                // Flag up in stage 2 while the state is still Boss: the last stage is cleared but
                // the win has not been settled.
                return BattleManager::StageID == 2 && bm->NextStageAnimationFlag &&
                       BattleManager::NowState == BattleManager::State::Boss;
            },
            120))
            << "the last stage cleared";
        world->Advance(1, 45);
        ASSERT_EQ(BattleManager::NowState, BattleManager::State::Boss);
    } else {
        FightStageOne();
    }
    // Counted before leaving, so a win that still went through after the loss would show as a
    // black too many.
    const int blacks = BattleManager::ChangeStageTimes();
    if (c.byDialog) {
        dialogObj->SetActive(true);
        dialog->ClickOk();
    } else {
        bm->Lose(1);
    }
    EXPECT_EQ(BattleManager::NowState, BattleManager::State::Idle);
    ASSERT_TRUE(RunUntil([this] { return FadeOver(); }, 6));
    // Four seconds outlast the three-second win delay, so a win left pending would have come due
    // before the checks.
    world->Advance(4, 45);
    EXPECT_EQ(BattleManager::ChangeStageTimes(), blacks + 1);
    EXPECT_EQ(DataManager::IdleMapID(), 1);
    EXPECT_EQ(BattleManager::idleMapDataNow->m_IdleMapID, 1);
    EXPECT_EQ(BattleManager::KillNum, BattleManager::idleMapDataNow->m_KillNumMax);
}

// The fourth pairing, a road block loss during stage 1, is the one the FadeMoments cases start
// from.
INSTANTIATE_TEST_SUITE_P(Fight, LeaveBattle,
                         ::testing::Values(LeaveCase{"DialogInAFight", false, true},
                                           LeaveCase{"DialogInTheWinDelay", true, true},
                                           LeaveCase{"RoadBlocksInTheWinDelay", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
