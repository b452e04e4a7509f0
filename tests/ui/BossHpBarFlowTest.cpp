// Where the battle flow lowers and raises the boss bar: at a stage clear with a stage to come, at
// a hold-out stage's time-out, and when the stage-change fade clears the screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../battle/BattleTestSupport.h"
#include "battle/ChangeStageAnimation.h"
#include "data/EnemyInfoData.h"
#include "data/EnemyInfoData_Stage.h"
#include "data/MapData.h"
#include "data/ObjectPool.h"
#include "engine/anim/Animator.h"
#include "engine/resource/Template.h"
#include "ui/BossHpBar.h"

namespace {

using battletest::BattleFixture;
using Kind = BattleManager::BossStateType;

// Stage 1 of a staged battle with the shipped bar on a shown battle screen.
class BossHpBarFlowTest : public BattleFixture {
protected:
    // The screen is switched off before the bar goes under it, so the bar does not come up until
    // Battle() has filled in the battle's static state. A null template ends the case here, since
    // gtest skips the body after a fatal failure in SetUp.
    void SetUp() override {
        BattleFixture::SetUp();
        Level(1, 100, 1);
        map.m_EnemyLevel = 1;
        map.m_AllAttFix = 100;
        map.m_ObstacleHPFix = 100;
        world->CreateObject("ObjectPool")->AddComponent<ObjectPool>();
        screen = world->CreateObject("BattleUIObj");
        screen->SetActive(false);
        engine::Object* o = engine::Instantiate(BossHpBar::Path, screen);
        ASSERT_NE(o, nullptr);
        bar = o->GetComponent<BossHpBar>();
    }
    // Must run before a case reads the animator. The statics are written first and the screen is
    // shown last, so the bar comes up on a finished script. A timeLimit of 0 gives stages without
    // a limit.
    void Battle(Kind kind, int stages, int timeLimit) {
        BattleManager::NowState = BattleManager::State::Boss;
        BattleManager::NowBossStateType = kind;
        // A plain pointer to the fixture's own member, so it is valid for the length of one case.
        BattleManager::MapID_Now = &map;
        auto script = std::make_shared<EnemyInfoData>();
        // Stage ids count from 1, like StageID. Two stages leave stage 2 to come after stage 1,
        // while one stage makes stage 1 the last.
        for (int id = 1; id <= stages; ++id) {
            auto stage = std::make_shared<EnemyInfoData_Stage>();
            stage->m_StartType = 0;
            stage->m_HpPercent = 100;
            stage->m_TimeLimit = timeLimit;
            stage->m_MapPrefab = stage->m_ObstaclePrefab = "0";
            script->enemyInfoData_Stages[id] = stage;
        }
        BattleManager::EnemyInfoData_Now = script;
        BattleManager::StageID = 1;
        screen->SetActive(true);
        Animator()->setEnabled(false);  // its triggers stay readable
    }
    engine::Animator* Animator() const { return bar->gameObject()->GetComponent<engine::Animator>(); }
    bool IsShow() const { return Animator()->GetBool("IsShow"); }
    // Reads the trigger without clearing it, so it tells whether it was set at any time since the
    // animator was paused.
    bool StartFired() const { return Animator()->GetBool("Start"); }

    MapData map;
    engine::Object* screen = nullptr;
    BossHpBar* bar = nullptr;
};

struct StageEndCase {
    const char* name;
    Kind kind;
    int stages;
    bool timeOut;  // the stage ends by its timer, not by its last enemy
    // True expects the lowering in full: IsShow off and the Start trigger set. False expects
    // neither to have been touched.
    bool hidden;
};

class BossBarAtStageEnd : public BossHpBarFlowTest, public ::testing::WithParamInterface<StageEndCase> {};

TEST_P(BossBarAtStageEnd, IsLoweredWhereTheFlowSaysSo) {
    const StageEndCase& c = GetParam();
    Battle(c.kind, c.stages, c.timeOut ? 30 : 0);
    // Written straight to the animator and not through the bar, because raising the bar would set
    // Start as well and StartFired() could then no longer prove a lowering.
    Animator()->SetBool("IsShow", true);  // up since the stage began
    if (c.timeOut) {
        BattleManager::BattleStart = true;  // as the stage's load leaves it
        BattleManager::EnemyBornIndex = 0;
        // Less than the 0.02 s step below, so the time runs out within that one step.
        BattleManager::EndTimer = 0.01f;
    } else {
        BattleManager::CreatEnemyFinishFlag = true;  // the last enemy is gone
    }
    world->Step(0.02);
    // The flag is demanded when the last enemy ended the stage, on the last stage too. For a
    // time-out this line passes whatever the flag says, and the bar's own state decides.
    EXPECT_TRUE(battle->NextStageAnimationFlag || c.timeOut) << "the stage ended";
    EXPECT_EQ(IsShow(), !c.hidden);
    EXPECT_EQ(StartFired(), c.hidden);
}

// With a stage to come, Normal, Gold, Obstacal and Defence lower the bar, while Speed and Turret
// keep it, since their time bar spans the whole battle. A Defence time-out lowers it even on the
// last stage, where a cleared Normal stage leaves it up.
INSTANTIATE_TEST_SUITE_P(
    Table, BossBarAtStageEnd,
    ::testing::Values(StageEndCase{"NormalWithAStageToCome", Kind::Normal, 2, false, true},
                      StageEndCase{"NormalOnTheLastStage", Kind::Normal, 1, false, false},
                      StageEndCase{"GoldWithAStageToCome", Kind::Gold, 2, false, true},
                      StageEndCase{"ObstacalWithAStageToCome", Kind::Obstacal, 2, false, true},
                      StageEndCase{"DefenceWithAStageToCome", Kind::Defence, 2, false, true},
                      StageEndCase{"SpeedKeepsItUp", Kind::Speed, 2, false, false},
                      StageEndCase{"TurretKeepsItUp", Kind::Turret, 2, false, false},
                      StageEndCase{"DefenceTimeOut", Kind::Defence, 2, true, true},
                      StageEndCase{"DefenceTimeOutOnTheLastStage", Kind::Defence, 1, true, true},
                      StageEndCase{"SpeedTimeOutIsALossAndKeepsIt", Kind::Speed, 2, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct ClearedCase {
    const char* name;
    BattleManager::State state;
    Kind kind;
    bool shown;
};

class BossBarWhenTheScreenClears : public BossHpBarFlowTest,
                                   public ::testing::WithParamInterface<ClearedCase> {};

TEST_P(BossBarWhenTheScreenClears, ComesUpInTheTimeModesOfAStagedBattle) {
    const ClearedCase& c = GetParam();
    Battle(c.kind, 2, 90);
    // Replaces the Boss state that Battle() set, after the screen is already up. The IdleMap case
    // thus keeps a staged script and a time mode, and differs from SpeedBattle in the state alone.
    BattleManager::NowState = c.state;
    // Half of the 90 s limit, so a bar that drains and a bar that fills both stand at 0.5.
    BattleManager::EndTimer = 45;
    engine::Object* fade = world->CreateObject("Fade");
    fade->SetActive(false);
    // Called by hand on a hidden object with no world step after it, so the bar must be raised and
    // drawn by the time the call returns.
    fade->AddComponent<ChangeStageAnimation>()->BlackOver();
    EXPECT_EQ(IsShow(), c.shown);
    EXPECT_EQ(StartFired(), c.shown);
    if (c.shown) {
        EXPECT_FLOAT_EQ(bar->TimeBar->fillAmount, 0.5f);
    }
}

// A time mode is not enough without the Boss state, and the Boss state is not enough without a
// time mode: a Normal battle raises its bar when a boss is taken.
INSTANTIATE_TEST_SUITE_P(
    Table, BossBarWhenTheScreenClears,
    ::testing::Values(ClearedCase{"SpeedBattle", BattleManager::State::Boss, Kind::Speed, true},
                      ClearedCase{"DefenceBattle", BattleManager::State::Boss, Kind::Defence, true},
                      ClearedCase{"BossBattleWaitsForItsBoss", BattleManager::State::Boss, Kind::Normal,
                                  false},
                      ClearedCase{"IdleMap", BattleManager::State::Idle, Kind::Speed, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
