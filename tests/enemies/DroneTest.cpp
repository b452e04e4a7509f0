// Drones on the shipped drone templates: the patrol and its one-row sweep, the flight to the attack
// row without patrol, every mover planning again at a patrol step or a departure, the death that
// blows the drone up and flies it away, the idle drone's departure, and the loot of a drone's kill.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DroneTestSupport.h"
#include "battle/ObstacleInfo.h"
#include "enemies/DroneController.h"
#include "enemies/EnemyAImanager_DroneIdle.h"
#include "enemies/ObstacleController.h"
#include "profile/Achievment.h"

namespace {

using battletest::Spawn;
using dronetest::DroneFixture;
using DT = WeaponController::DamageType;

class Drones : public DroneFixture {};

// The sweeping template patrols lanes 0 and 4 of row 19; with its flag the row becomes the drone's
// own row, at most its stop distance. Without the flag the patrol template keeps its cells.
TEST_F(Drones, XMoveFlagPutsThePatrolOnTheStartRowAtMostTheStopDistance) {
    struct Case {
        const char* move;
        int spawnRow;
        int stopDistance;
        std::vector<glm::vec2> cells;
    };
    const Case cases[] = {
        {"Move_Drone_Sweep", 12, 8, {{0, 8}, {4, 8}}},
        {"Move_Drone_Sweep", 6, 8, {{0, 6}, {4, 6}}},
        {"Move_Drone_Patrol", 12, 8, {{0, 14}, {4, 14}, {4, 9}, {0, 9}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.move) + " from row " + std::to_string(c.spawnRow));
        DroneRow(1203, "Drone_Scout", "AI_DroneIdle", c.move, c.stopDistance).m_Value2 = 1;
        EnemyController* e = Spawn(1203, 1, 2, c.spawnRow);
        DroneMoveManager* mover = Mover(e);
        ASSERT_NE(mover, nullptr);
        world->Step(1.0 / 45);
        EXPECT_TRUE(mover->FixMoveListOver);
        EXPECT_EQ(mover->MovePosList, c.cells);
        const glm::vec2 first = c.cells[0], second = c.cells[1];
        EXPECT_TRUE(RunUntil(10, [&] { return At(e, int(first.x), int(first.y)); }));
        // It hovers its second there, then flies on to the next cell.
        EXPECT_TRUE(RunUntil(10, [&] { return At(e, int(second.x), int(second.y)); }));
        EXPECT_EQ(mover->StartPos, 1);
        world->Destroy(e->gameObject());
        world->Step(1.0 / 45);
    }
}

// The row's start index wraps into the patrol list; an empty list means no patrol, and the drone
// flies to its stop distance and takes its position there.
TEST_F(Drones, PatrolStartWrapsAndAnEmptyListFliesToTheAttackRow) {
    struct Case {
        float value1;
        int start;
    };
    for (const Case& c : {Case{5, 1}, Case{-1, 3}, Case{2.7f, 2}, Case{0, 0}}) {
        SCOPED_TRACE(c.value1);
        DroneRow(1202, "Drone_Scout", "AI_DroneIdle", "Move_Drone_Patrol", 9).m_Value1 = c.value1;
        EnemyController* e = Spawn(1202, 1, 2, 17);
        EXPECT_EQ(Mover(e)->StartPos, c.start);
        EXPECT_TRUE(Mover(e)->Patrolling());
        world->Destroy(e->gameObject());
        world->Step(1.0 / 45);
    }

    EnemyData& row = DroneRow(1201, "Drone_Scout", "AI_DroneIdle", "Move_Drone", 6);
    row.m_Value1 = 3;
    EnemyController* e = Spawn(1201, 1, 2, 15);
    DroneMoveManager* mover = Mover(e);
    EXPECT_EQ(mover->StartPos, 0);
    EXPECT_FALSE(mover->Patrolling());
    EXPECT_EQ(mover->StopDistance, 6);
    EXPECT_TRUE(RunUntil(10, [&] { return mover->ArriveAttackPos; }));
    EXPECT_TRUE(At(e, 2, 6));
    Run(0.5);
    EXPECT_TRUE(At(e, 2, 6));
    EXPECT_EQ(e->enemyAImanager->NowState, EnemyAImanager::AIState::Idle);
}

// Hovering IdleWaitMax seconds (the row's m_Value2, cut to whole seconds) ends in one patrol step
// that counts the path grid's version up once; every mover plans again at its next chance, the
// drone in position too. A departure counts it up once as well.
TEST_F(Drones, PatrolStepsAndDeparturesMakeEveryMoverPlanAgain) {
    DroneRow(1202, "Drone_Scout", "AI_DroneIdle", "Move_Drone_Patrol", 9).m_Value2 = 2.9f;
    DroneRow(1201, "Drone_Scout", "AI_DroneIdle", "Move_Drone", 6);
    EnemyController* patrol = Spawn(1202, 1, 0, 14);  // on its first cell
    EnemyController* waiting = Spawn(1201, 1, 4, 7);  // in position a second later
    DroneMoveManager* p = Mover(patrol);
    DroneMoveManager* w = Mover(waiting);
    EXPECT_FLOAT_EQ(p->IdleWaitMax, 2);
    Run(0.2);
    const int version = EnemyMoveManager::PathUpdateTimes;
    EXPECT_EQ(w->lastUpdateTimes, version);
    Run(1.7);  // 1.9 s hovered
    EXPECT_EQ(p->StartPos, 0);
    EXPECT_EQ(EnemyMoveManager::PathUpdateTimes, version);
    Run(0.2);
    EXPECT_EQ(p->StartPos, 1);
    EXPECT_EQ(EnemyMoveManager::PathUpdateTimes, version + 1);
    EXPECT_EQ(w->lastUpdateTimes, version + 1);
    EXPECT_NE(p->GetNextPosInfo(), nullptr);  // on its way to (4, 14)

    w->Leave();
    EXPECT_EQ(EnemyMoveManager::PathUpdateTimes, version + 2);
    EXPECT_TRUE(w->LeaveBattleGroud);
    EXPECT_FALSE(w->ArriveAttackPos);
    EXPECT_EQ(w->GetNextPosInfo(), nullptr);
    world->Step(1.0 / 45);
    EXPECT_EQ(w->lastUpdateTimes, version + 2);
    EXPECT_NE(w->GetNextPosInfo(), nullptr);  // its way to row 19
}

// A kill blows the drone up where its body is, hides the body, counts a destroyed drone, keeps
// its buffs, and the invisible drone flies to row 19 of its lane at 1.5 times its speed, where it
// is removed.
TEST_F(Drones, AKilledDroneExplodesAndFliesOffAtOneAndAHalfTimesItsSpeed) {
    Buff(700101, EnemyBuff::Type::FixDamageRatio, 900, 0, 1).m_Value1 = 1;
    DroneRow(1201, "Drone_Scout", "AI_DroneIdle", "Move_Drone", 10);
    EnemyController* e = Spawn(1201, 1, 1, 10);
    auto* drone = dynamic_cast<DroneController*>(e);
    ASSERT_NE(drone, nullptr);
    e->AddBuff(700101);
    Run(0.5);
    ASSERT_TRUE(At(e, 1, 10));
    const glm::vec3 bodyAt = drone->DroneObj->transform()->position();
    AchievmentTestAccess::ClearReports();

    EXPECT_EQ(e->GetDamage(1e9, DT::Strike, 0), 2);
    EXPECT_TRUE(e->IsDead());
    EXPECT_EQ(Count(1201), 0);
    EXPECT_FALSE(drone->DroneObj->activeSelf());  // the aim point's parent
    EXPECT_EQ(e->Buffs.size(), 1u);
    EXPECT_EQ(Explosions(), 1);
    for (const HideOnTime* h : world->FindObjectsOfType<HideOnTime>())
        if (h->gameObject()->name() == "ExplosionRoundFire") {
            EXPECT_EQ(h->transform()->position(), bodyAt);
        }
    int destroyed = 0;
    for (const auto& r : AchievmentTestAccess::Reports())
        if (!r.isInit && r.type == Achievment::Type::DestroyDrone) destroyed += int(r.Num);
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(Mover(e)->LeaveBattleGroud);

    // Planned, then off its own cell, then at speed 2 x 1.5 = 3 units a second.
    Run(3.0 / 45);
    const float z0 = e->transform()->position().z;
    world->Step(1.0 / 45);
    const float z1 = e->transform()->position().z;
    EXPECT_NEAR(z1 - z0, 3.0f / 45, 1e-4f);
    EXPECT_FLOAT_EQ(e->transform()->position().x, -2);  // lane 1 kept

    engine::Handle<EnemyController> gone(e);
    EXPECT_TRUE(RunUntil(8, [&] { return !gone; }));  // 18 units in 6 s, then removed
}

// The idle drone leaves alive once its timer (the row's m_Value3) runs out: it does not die, so
// no loot, no kill count, no explosion; the far end removes it. A timer of 0 never sends it away.
TEST_F(Drones, AnIdleDroneLeavesWithoutLootKillOrExplosionAndNeverWithATimerOfZero) {
    DroneRow(1201, "Drone_Scout", "AI_DroneIdle", "Move_Drone", 10).m_Value3 = 2;
    EnemyController* e = Spawn(1201, 1, 3, 16);
    Run(1.9);
    EXPECT_FALSE(Mover(e)->LeaveBattleGroud);
    Run(0.2);
    EXPECT_TRUE(Mover(e)->LeaveBattleGroud);
    EXPECT_EQ(dynamic_cast<EnemyAImanager_DroneIdle*>(e->enemyAImanager.Get())->LeaveTimer, 0);
    engine::Handle<EnemyController> gone(e);
    EXPECT_TRUE(RunUntil(10, [&] {
        if (gone) {
            EXPECT_FALSE(gone->IsDead());
        }
        return !gone;
    }));
    EXPECT_EQ(Explosions(), 0);
    for (const auto& r : AchievmentTestAccess::Reports()) EXPECT_NE(r.type, Achievment::Type::DestroyDrone);
    EXPECT_EQ(Count(1201), 0);

    DroneRow(1201, "Drone_Scout", "AI_DroneIdle", "Move_Drone", 10).m_Value3 = 0;
    EnemyController* stays = Spawn(1201, 1, 3, 16);
    Run(8);
    EXPECT_FALSE(Mover(stays)->LeaveBattleGroud);
    EXPECT_EQ(Count(1201), 1);
}

// A dead drone whose lane has no way to row 19 is removed on the next steps.
TEST_F(Drones, ADeadDroneWithoutAWayOffIsRemovedAtOnce) {
    DroneRow(1201, "Drone_Scout", "AI_DroneIdle", "Move_Drone", 10);
    EnemyController* e = Spawn(1201, 1, 2, 10);
    Run(0.2);
    for (int x = 0; x < BattleManager::MapPointInfoXLength; ++x)
        EnemyMoveManager::PathPosInfoArray[size_t(x)][12]->Type =
            EnemyMoveManager::ObstacleType::HighObstacle;
    engine::Handle<EnemyController> gone(e);
    e->MakeEnemyDie();
    Run(3.0 / 45);
    EXPECT_FALSE(gone);
}

// A drone's kill chooses its loot like any enemy's, except on a defence map's last stage while the
// stage-change animation runs, where it gives its own loot.
class DroneLootProbe : public DroneController {
public:
    std::vector<std::string> drops;
    void ShowBossLootObj() override { drops.push_back("boss"); }
    void ShowStageClearLootObj() override { drops.push_back("stage"); }
    void ShowLootObj_Enemy() override { drops.push_back("own"); }
};

TEST_F(Drones, LootOfTheLastKillByBattleKind) {
    using BST = BattleManager::BossStateType;
    struct Case {
        const char* name;
        BST type;
        bool fading;
        bool bossObstacle;
        const char* drop;
    };
    const Case cases[] = {
        {"SpeedWithBossObstacleOwn", BST::Speed, false, true, "own"},
        {"SpeedBossObstacleGoneBoss", BST::Speed, false, false, "boss"},
        {"NormalBoss", BST::Normal, false, false, "boss"},
        {"DefenceDuringStageChangeOwn", BST::Defence, true, false, "own"},
        {"DefenceBoss", BST::Defence, false, false, "boss"},
    };
    auto script = std::make_shared<EnemyInfoData>();
    script->enemyInfoData_Stages[1] = std::make_shared<EnemyInfoData_Stage>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The battle's own step between cases may have moved on: one staged battle, one stage.
        BattleManager::NowState = BattleManager::State::Boss;
        BattleManager::EnemyInfoData_Now = script;
        BattleManager::StageID = 1;
        BattleManager::CreatEnemyFinishFlag = true;
        BattleManager::NowBossStateType = c.type;
        BattleManager::GetBossLootFlag = false;
        battle->NextStageAnimationFlag = c.fading;
        BattleManager::obstacles.clear();
        engine::Object* rock = nullptr;
        if (c.bossObstacle) {
            rock = world->CreateObject("BossRock");
            auto* boss = rock->AddComponent<ObstacleController>();
            boss->BorderRoot = world->CreateObject("Border", rock);
            boss->Hp = 100;
            BattleManager::AddNewObstacle(rock->AddComponent<ObstacleInfo>());
        }
        auto* probe = world->CreateObject("Drone")->AddComponent<DroneLootProbe>();
        BattleManager::enemys.push_back(probe);
        probe->MakeEnemyDie();
        EXPECT_EQ(probe->drops, std::vector<std::string>{c.drop});
        EXPECT_EQ(BattleManager::GetBossLootFlag, std::string(c.drop) == "boss");
        battle->NextStageAnimationFlag = false;
        world->Destroy(probe->gameObject());
        if (rock) world->Destroy(rock);
        world->Step(1.0 / 45);
    }
}

}  // namespace
