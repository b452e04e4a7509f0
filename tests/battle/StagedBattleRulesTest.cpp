// Staged-battle rules read by the frame loop: when boss obstacles hold the stage clear, and on
// which stages the weapon power-up is offered.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BattleTestSupport.h"
#include "battle/ObstacleInfo.h"
#include "data/EnemyInfoData.h"
#include "data/EnemyInfoData_Stage.h"
#include "data/MapData.h"
#include "enemies/EnemyMoveManager.h"
#include "enemies/ObstacleController.h"

namespace {

using battletest::BattleFixture;
using BST = BattleManager::BossStateType;

// Stage 1 of a staged battle on `map` with `stages` stages of start type `startType`.
class StagedBattle : public BattleFixture {
protected:
    // Level 1 with both fixes at 100 leaves hit points unscaled, which lets the obstacle tests
    // count on exactly 100.
    void SetUp() override {
        BattleFixture::SetUp();
        Level(1, 100, 1);
        map.m_EnemyLevel = 1;
        map.m_AllAttFix = 100;
        map.m_ObstacleHPFix = 100;
        BattleManager::NowState = BattleManager::State::Boss;
        // The battle reads the fixture's own map, so a test can change a field such as m_PowerUp
        // later and have it apply at once.
        BattleManager::MapID_Now = &map;
    }
    // Replaces the current script with `stages` equal stages. Their ids start at 1, matching
    // BattleManager::StageID.
    void Script(int stages, int startType) {
        auto script = std::make_shared<EnemyInfoData>();
        for (int id = 1; id <= stages; ++id) {
            auto stage = std::make_shared<EnemyInfoData_Stage>();
            stage->m_StartType = startType;
            stage->m_HpPercent = 100;
            stage->m_MapPrefab = stage->m_ObstaclePrefab = "0";
            script->enemyInfoData_Stages[id] = stage;
        }
        BattleManager::EnemyInfoData_Now = script;
    }

    MapData map;
};

// A one-cell obstacle of 100 hit points in lane `x`; a boss obstacle has a corner border.
class BossObstacleStageClear : public StagedBattle {
protected:
    // The object stays inactive while its parts are added and filled in, so they start with the
    // position, type and border already set.
    ObstacleController* Obstacle(int x, bool boss) {
        engine::Object* root = world->CreateObject(boss ? "BossCrate" : "Crate");
        root->SetActive(false);
        auto* info = root->AddComponent<ObstacleInfo>();
        info->RootVector2 = {x, 10};
        info->CanNotPassVector2 = {0, 0};
        info->ObstacleType = EnemyMoveManager::ObstacleType::HighObstacle;
        auto* o = root->AddComponent<ObstacleController>();
        o->ObstacleHpPercent = 100;
        // The border is the only setting that tells a boss from a plain obstacle here.
        if (boss) o->BorderRoot = world->CreateObject("Border", root);
        root->SetActive(true);
        world->Step(0.0);  // starts: the footprint registers
        return o;
    }
};

// `bossesKilled` must not exceed `bosses`; the bosses built first are the ones destroyed.
struct ClearCase {
    const char* name;
    BST type;
    int bosses;
    int bossesKilled;
    int plains;
    bool cleared;
};

class BossObstacles : public BossObstacleStageClear, public ::testing::WithParamInterface<ClearCase> {};

// The last enemy is gone and the spawns are done; one frame decides whether the stage clears.
TEST_P(BossObstacles, HoldTheClearOnlyInObstacleAndSpeedBattles) {
    const ClearCase& c = GetParam();
    BattleManager::NowBossStateType = c.type;
    Script(1, 0);
    BattleManager::StageID = 1;
    int x = 0;
    // Each obstacle takes the next lane through x++, so no two share a cell.
    for (int i = 0; i < c.bosses; ++i) {
        ObstacleController* boss = Obstacle(x++, true);
        ASSERT_DOUBLE_EQ(boss->Hp, 100);
        if (i < c.bossesKilled) {
            // Ten times the boss's 100 hit points, so one hit brings it down.
            EXPECT_EQ(boss->GetDamage(1000, WeaponController::DamageType::Strike, 0), 2);
        }
    }
    for (int i = 0; i < c.plains; ++i) ASSERT_DOUBLE_EQ(Obstacle(x++, false)->Hp, 100);
    // Set only after the last obstacle stands, because Obstacle steps the world: with no enemies
    // around, an earlier step could already clear the stage.
    BattleManager::CreatEnemyFinishFlag = true;
    world->Step(0.02);
    // The single frame above must both start the move to the next stage and count the clear, or do
    // neither.
    EXPECT_EQ(battle->NextStageAnimationFlag, c.cleared);
    EXPECT_EQ(battle->ClearStageNum, c.cleared ? 1 : 0);
}

// In Obstacal and Speed battles one standing boss is enough to hold the stage, as with two bosses
// and one killed, while plain obstacles never do. Defence and Normal clear with the boss still up.
INSTANTIATE_TEST_SUITE_P(
    Table, BossObstacles,
    ::testing::Values(ClearCase{"ObstacleBattleBossDownPlainStanding", BST::Obstacal, 1, 1, 1, true},
                      ClearCase{"ObstacleBattleBossStanding", BST::Obstacal, 1, 0, 1, false},
                      ClearCase{"ObstacleBattleOneOfTwoBossesStanding", BST::Obstacal, 2, 1, 0, false},
                      ClearCase{"ObstacleBattleBothBossesDown", BST::Obstacal, 2, 2, 0, true},
                      ClearCase{"ObstacleBattlePlainOnly", BST::Obstacal, 0, 0, 2, true},
                      ClearCase{"SpeedBattleBossStanding", BST::Speed, 1, 0, 0, false},
                      ClearCase{"SpeedBattleBossDownPlainStanding", BST::Speed, 1, 1, 1, true},
                      ClearCase{"DefenceBattleIgnoresABoss", BST::Defence, 1, 0, 1, true},
                      ClearCase{"NormalBattleIgnoresABoss", BST::Normal, 1, 0, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The map's power-up kind against the stage and the current stage's start type.
struct PowerUpCase {
    const char* name;
    int kind;  // m_PowerUp
    // [stage 1, stage 2][start type 0, start type 1]
    bool offered[2][2];
};

class PowerUpOffer : public StagedBattle, public ::testing::WithParamInterface<PowerUpCase> {};

// Runs all four pairs of stage and start type for one kind, then checks the idle state. The battle
// is never stepped; PowerUpFlag and CheckPowerUpFlag are called directly.
TEST_P(PowerUpOffer, DependsOnTheKindTheStageAndHowTheStageOpened) {
    const PowerUpCase& c = GetParam();
    map.m_PowerUp = c.kind;
    engine::Object* group = world->CreateObject("PowerUpGroup");
    battle->PowerUpGroupObj = group;
    for (int stage : {1, 2})
        for (int startType : {0, 1}) {
            // Both stages get the same start type, so the answer can differ between stages only
            // through StageID.
            Script(2, startType);
            BattleManager::StageID = stage;
            const bool offered = c.offered[stage - 1][startType];
            EXPECT_EQ(battle->PowerUpFlag(), offered) << "stage " << stage << ", start type " << startType;
            // Put in the wrong state first, so CheckPowerUpFlag has to switch the group, on or
            // off, to pass.
            group->SetActive(!offered);
            battle->CheckPowerUpFlag();
            EXPECT_EQ(group->activeSelf(), offered) << "stage " << stage << ", start type " << startType;
        }
    BattleManager::NowState = BattleManager::State::Idle;  // the idle map never offers it
    // Stage 1 with start type 0 is where every kind that offers anything does so, which leaves the
    // idle state as the only reason for a refusal.
    BattleManager::StageID = 1;
    Script(2, 0);
    EXPECT_FALSE(battle->PowerUpFlag());
    battle->CheckPowerUpFlag();
    EXPECT_FALSE(group->activeSelf());
}

// Rows are stages, columns start types. Kinds 1 and 3 look only at the stage: both start types on
// stage 1, nothing on stage 2. Kind 2 looks only at the start type, so {true, false} repeats for
// both stages. Kind 7 stands for larger values, which always offer, and -1 shows that a negative
// kind does not fall into that group.
INSTANTIATE_TEST_SUITE_P(
    Table, PowerUpOffer,
    ::testing::Values(PowerUpCase{"None", 0, {{false, false}, {false, false}}},
                      PowerUpCase{"FirstStageOnly", 1, {{true, true}, {false, false}}},
                      PowerUpCase{"AfterEveryFade", 2, {{true, false}, {true, false}}},
                      PowerUpCase{"FirstStageOnlyToo", 3, {{true, true}, {false, false}}},
                      PowerUpCase{"OtherKindAlways", 7, {{true, true}, {true, true}}},
                      PowerUpCase{"NegativeKindNever", -1, {{false, false}, {false, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
