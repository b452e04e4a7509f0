/*
 * Builds small battle scenes in a hand-stepped world and checks the obstacle grid, the order of
 * the frame's calls, the idle map's boot and the tracking of enemies. A case places footprints or
 * enemies, advances the world so the driver picks them up, then reads the driver's static grid and
 * lists. Calls made by the driver are seen through recording subclasses that append a word to one
 * shared log. The log outlives a single case, so a case that reads it empties it just before the
 * step it measures.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleTestSupport.h"
#include "battle/ObstacleInfo.h"
#include "enemies/EnemyMoveManager.h"
#include "enemies/Equip_Enemy.h"
#include "enemies/ObstacleController.h"
#include "enemies/RagdollManager.h"
#include "engine/core/Transform.h"
#include "hero/InputControl.h"
#include "profile/PlayerDataSave.h"

namespace {

using battletest::BattleFixture;
using battletest::Spawn;
using OT = EnemyMoveManager::ObstacleType;

std::vector<std::string> gCalls;

// The recording overrides do not call their base versions, so a logged call leaves a word in the
// log and does none of the usual work.
class RecordingInput : public InputControl {
public:
    void UpdateInput() override { gCalls.push_back("input"); }
};
class RecordingHero : public HeroController {
public:
    void UpdateInput() override { gCalls.push_back("heroInput"); }
    void UpdateHeroController() override { gCalls.push_back("hero"); }
};
class RecordingFootprint : public ObstacleInfo {
public:
    void InitMapPointInfoEnd() override { gCalls.push_back("gridEnd"); }
};

// Adds obstacle footprints and grid readers to the battlefield, and gives each case an empty
// player profile.
class BattleCore : public BattleFixture {
protected:
    // The input and hero recorders are locals of a test body and are already gone when this runs.
    // Both pointers are therefore cleared before the base class destroys the world, so nothing
    // torn down there can reach them.
    void TearDown() override {
        InputControl::Active = nullptr;
        HeroController::Active = nullptr;
        PlayerDataSave::Save = std::move(savedSave);
        BattleFixture::TearDown();
    }
    // A footprint on an obstacle whose health-bar point stands at `height`.
    ObstacleInfo* Footprint(int x, int y, std::vector<int> cells, OT type, float height = 2) {
        engine::Object* o = world->CreateObject("Obstacle");
        auto* c = o->AddComponent<ObstacleController>();
        c->Hp = 10;  // standing: there are no level rows here
        engine::Object* bar = world->CreateObject("HpBarPoint", o);
        bar->transform()->setLocalPosition(glm::vec3(0, height, 0));
        c->HpBarPoint = bar;
        auto* info = o->AddComponent<ObstacleInfo>();
        info->RootVector2 = {x, y};
        // A flat list of x, y offset pairs counted from the root. Root (2,4) with {0, 1, 1, 1}
        // covers (2,5) and (3,5), and the root itself is covered only if the pair 0, 0 is listed.
        info->CanNotPassVector2 = std::move(cells);
        info->ObstacleType = type;
        return info;
    }
    // Reads without a range check, so x must be 0 to 4 and y 0 to 19; a negative value would turn
    // into a huge index. 0 means the cell is free.
    int Cell(int x, int y) const { return BattleManager::MapPointInfo[size_t(x)][size_t(y)]; }
    float Height(int x, int y) const {
        return BattleManager::MapPointObstacleHeightInfo[size_t(x)][size_t(y)];
    }

    // Runs when the fixture is constructed, before SetUp. Moving from the pointer leaves the
    // global profile null, which the idle map case relies on for its first step.
    std::unique_ptr<PlayerDataSave::SaveData> savedSave = std::move(PlayerDataSave::Save);
};

TEST_F(BattleCore, LowerPositiveTypeWinsAnOverlapInEitherOrder) {
    for (bool highFirst : {false, true}) {
        // Each pass starts from fresh statics, so the first order cannot influence the second. The
        // driver object lives on across the passes and has to be made the active one again.
        BattleManager::ResetStatics();
        BattleManager::Active = battle;
        if (highFirst) Footprint(1, 5, {0, 0}, OT::HighObstacle, 3);
        Footprint(1, 5, {0, 0}, OT::ObstacleCanJump, 1);
        if (!highFirst) Footprint(1, 5, {0, 0}, OT::HighObstacle, 3);
        world->Advance(0.05);
        EXPECT_EQ(Cell(1, 5), int(OT::HighObstacle)) << highFirst;
        // The height comes from the footprint that won the cell: 3 from the high obstacle, not 1
        // from the one that can be jumped.
        EXPECT_FLOAT_EQ(Height(1, 5), 3) << highFirst;
        // Walks a copy, because destroying an obstacle takes it out of the list being read.
        for (ObstacleInfo* o : std::vector<ObstacleInfo*>(BattleManager::obstacles))
            world->DestroyImmediate(o->gameObject());
    }
}

TEST_F(BattleCore, FootprintCellsOutsideTheGridAreSkippedAndOddOffsetsIgnored) {
    // cells (4,19) (5,19) (4,20) (-1,0)... root (4, 19): offsets (0,0) (1,0) (0,1) (-5,-19) and a stray 3
    Footprint(4, 19, {0, 0, 1, 0, 0, 1, -5, -19, 3}, OT::ObstacleCanJump);
    world->Advance(0.05);
    EXPECT_EQ(Cell(4, 19), int(OT::ObstacleCanJump));
    // Counting all 100 cells also catches an outside offset that was clamped or wrapped into the
    // grid instead of being dropped; only (4,19) may be blocked.
    int blocked = 0;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 20; ++y) blocked += Cell(x, y) != 0;
    EXPECT_EQ(blocked, 1);
}

TEST_F(BattleCore, NoObstacleClearsSwimHasNoHeightRootOnlyWhenListed) {
    Footprint(2, 4, {0, 1, 1, 1}, OT::ObstacleCanSwim, 5);  // (2,5) (3,5), not the root (2,4)
    // Overlaps the swim footprint on (3,5). The free type wins there, so that cell reads 0 while
    // (2,5) stays blocked.
    Footprint(3, 5, {0, 0}, OT::NoObstacle);
    world->Advance(0.05);
    EXPECT_EQ(Cell(2, 4), 0);
    EXPECT_EQ(Cell(2, 5), int(OT::ObstacleCanSwim));
    // The health-bar point stands at 5, yet a swim cell records no height.
    EXPECT_FLOAT_EQ(Height(2, 5), 0);
    EXPECT_EQ(Cell(3, 5), 0);
}

TEST_F(BattleCore, DeadObstacleAndTurretSlotTakeNoCellButGetTheEndHook) {
    // Differs from the plain recorder only in calling itself a turret slot, so its standing in the
    // grid rests on that answer alone.
    struct Slot : RecordingFootprint {
        bool IsTurretSlot() const override { return true; }
    };
    engine::Object* dead = world->CreateObject("Dead");
    dead->AddComponent<ObstacleController>()->Hp = 0;
    auto* deadInfo = dead->AddComponent<RecordingFootprint>();
    deadInfo->CanNotPassVector2 = {0, 0};
    engine::Object* slot = world->CreateObject("Slot");
    slot->AddComponent<ObstacleController>();
    auto* slotInfo = slot->AddComponent<Slot>();
    slotInfo->RootVector2 = {1, 1};
    slotInfo->CanNotPassVector2 = {0, 0};
    gCalls.clear();
    world->Advance(0.05);
    EXPECT_EQ(Cell(0, 0), 0);
    EXPECT_EQ(Cell(1, 1), 0);
    // One entry for each footprint: being left out of the grid does not leave it out of the
    // closing hook.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"gridEnd", "gridEnd"}));
}

TEST_F(BattleCore, RemovedFootprintFreesItsCellsOnTheNextFrame) {
    ObstacleInfo* info = Footprint(0, 3, {0, 0}, OT::HighObstacle);
    world->Advance(0.05);
    // Taken after the first build, so the increase checked below belongs to the removal alone.
    const int version = EnemyMoveManager::PathUpdateTimes;
    ASSERT_EQ(Cell(0, 3), int(OT::HighObstacle));
    info->RemoveObstacle();
    world->Advance(0.02);
    EXPECT_EQ(Cell(0, 3), 0);
    // Exactly one step up: the removal causes a single path update, not one on every later frame.
    EXPECT_EQ(EnemyMoveManager::PathUpdateTimes, version + 1);
    // Freed cells and membership of the obstacle list are checked apart; the list is expected to
    // be empty once the object itself is destroyed.
    world->Destroy(info->gameObject());
    world->Advance(0.02);
    EXPECT_TRUE(BattleManager::obstacles.empty());
}

TEST_F(BattleCore, FrameChainRunsInOrderAndStopsBeforeTheBattleStepsWithoutNetworkTime) {
    RecordingInput input;
    RecordingHero hero;
    InputControl::Active = &input;
    HeroController::Active = &hero;
    auto* footprint = world->CreateObject("Rock")->AddComponent<RecordingFootprint>();
    footprint->gameObject()->AddComponent<ObstacleController>();
    world->Advance(0.02);  // registers
    WebTime::GetNetTimeOver = false;
    // This countdown shows whether the battle steps ran. It stays at 1 while network time is
    // unknown, then a step of 0.1 brings it to 0.9.
    battle->AutoGunKillSpeedUpTime = 1;
    // Requests a grid rebuild inside the measured frame, which is where the log's last entry comes
    // from.
    BattleManager::obstacleChangeFlag = true;
    gCalls.clear();
    world->Step(0.1);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"input", "heroInput", "hero", "gridEnd"}));
    EXPECT_FLOAT_EQ(battle->AutoGunKillSpeedUpTime, 1);
    WebTime::GetNetTimeOver = true;
    world->Step(0.1);
    EXPECT_FLOAT_EQ(battle->AutoGunKillSpeedUpTime, 0.9f);
    BattleManager::BombSelectArea = true;  // aiming an air strike replaces the touch input
    gCalls.clear();
    world->Step(0.1);
    // Neither input call appears while the strike is aimed, but the hero is still updated. The
    // rebuild request was used up earlier, so there is no grid entry either.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"hero"}));
}

TEST_F(BattleCore, IdleMapBootsOnlyWithTablesAndProfile) {
    auto row = std::make_shared<IdleMapData>();
    row->m_IdleMapID = 1;
    row->m_KillNumMax = 30;
    (*DataTables::IdleMapTable)[1] = row;
    WebTime::GetNetTimeOver = false;  // the boot runs before the network gate
    DataTables::TablesReadFinish = true;
    world->Step(0.02);
    EXPECT_EQ(BattleManager::idleMapDataNow, nullptr);  // no profile yet
    PlayerDataSave::Save = std::make_unique<PlayerDataSave::SaveData>();
    // The profile stores the map number less a fixed shift. Taking the shift off here makes the
    // boot arrive at row 1 whatever its value.
    PlayerDataSave::Save->IdleMapID = 1 - PlayerDataSave::IdleIDFix;
    PlayerDataSave::Save->IdleMapKillNum = 7;
    world->Step(0.02);
    // Compares addresses: the driver must point at the table's own row, not at a copy.
    EXPECT_EQ(BattleManager::idleMapDataNow, row.get());
    EXPECT_EQ(BattleManager::KillNum, 7);
}

// The limit is inclusive: 1000000 is kept, and 1000001 reads back as 1.
TEST_F(BattleCore, ChangeStageTimesStartsAgainAfterAMillion) {
    BattleManager::ChangeStageTimes(1000000);
    EXPECT_EQ(BattleManager::ChangeStageTimes(), 1000000);
    BattleManager::ChangeStageTimes(1000001);
    EXPECT_EQ(BattleManager::ChangeStageTimes(), 1);
}

TEST_F(BattleCore, HitObjectsMapToTheirDamageableOwner) {
    Level(1, 100, 4);
    Enemy(1001);
    IdleMap(100, 100);
    EnemyController* e = Spawn(1001, 1);
    engine::Object* body = e->gameObject()->FindChild("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(BattleManager::GetEnemyController(body), e);  // a ragdoll bone
    EXPECT_EQ(BattleManager::GetEnemyController(e->AimPoint.Get()), e);
    engine::Object* plateObj = world->CreateObject("Plate", body);
    auto* plate = plateObj->AddComponent<Equip_Enemy>();
    plate->enemyController_Owner = e;
    // The strap carries no component of its own, so the owner has to be found through its parents.
    engine::Object* strap = world->CreateObject("Strap", plateObj);
    EXPECT_EQ(BattleManager::GetEnemyController(strap), e);  // armour answers its owner
    engine::Object* loose = world->CreateObject("Loose");
    EXPECT_EQ(BattleManager::GetEnemyController(loose), nullptr);
    EXPECT_EQ(BattleManager::GetEnemyController(nullptr), nullptr);
}

TEST_F(BattleCore, DestroyedEnemiesLeaveEveryList) {
    Level(1, 100, 4);
    Enemy(1001);
    IdleMap(100, 100);
    EnemyController* a = Spawn(1001, 1, 0, 18);
    EnemyController* b = Spawn(1001, 1, 1, 18);
    // Both enemies are put into a lane by hand, which tests the clean-up without waiting for them
    // to walk to an attack position.
    BattleManager::enemyControllerByAttackPos[3].push_back(a);
    BattleManager::enemyControllerByAttackPos[3].push_back(b);
    world->Destroy(a->gameObject());  // a stage load removes enemies without a death
    world->Advance(0.05);
    EXPECT_EQ(BattleManager::enemys, std::vector<EnemyController*>{b});
    EXPECT_EQ(BattleManager::enemyControllerByAttackPos[3], std::vector<EnemyController*>{b});
    // A handle can be asked whether its target still exists; the raw pointer b must not be used
    // after the object is destroyed.
    engine::Handle<EnemyController> held = b;
    world->Destroy(b->gameObject());
    world->Advance(0.05);
    EXPECT_FALSE(held);
    EXPECT_TRUE(BattleManager::enemys.empty());
}

}  // namespace
