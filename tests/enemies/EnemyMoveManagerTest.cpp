/*
 * Checks how an enemy plans a route over the battle grid, picks an attack slot on row 0 and gives
 * way when its cell is crowded, then checks the speed, turning, height and posture rules of
 * several move kinds. A fixture builds the grid, spawns an enemy and hands back its move manager.
 * Many cases call one planning step directly and read the resulting path or slot, while others
 * advance the world so that the enemy acts by itself. Grid cells and slot lists are static in
 * BattleManager, so enemies spawned in one test share them.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "../battle/BattleTestSupport.h"
#include "enemies/EnemyAImanager.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyMoveManager.h"
#include "enemies/EnemyMoveManager_Bomb_Drone.h"
#include "enemies/HumanMoveManager.h"
#include "enemies/MaganteeMoveManager.h"

namespace {

using battletest::BattleFixture;
using battletest::Spawn;
using OT = EnemyMoveManager::ObstacleType;
using Cells = std::vector<std::pair<int, int>>;

// Lanes 0 to 4 form the open grid, and -1 and 5 are edge nodes beside it where an enemy may spawn.
// Row 0 is the attack row, so moving forward means a falling y.
class GridMoves : public BattleFixture {
protected:
    // An enemy of move type `type` standing on (x, y) of a grid with the given cells.
    EnemyMoveManager* Mover(int type, int x, int y, const std::vector<std::pair<Cells, OT>>& layout,
                            bool swim = false) {
        // The move type is written before Spawn and the cells before InitPathPosInfoList, so that
        // the enemy and the node list are both built from the finished setup.
        Level(1, 100, 4);
        EnemyData& row = Enemy(1001);
        row.m_Type = type;
        IdleMap(100, 100);
        for (const auto& [cells, t] : layout)
            for (auto [cx, cy] : cells) BattleManager::MapPointInfo[size_t(cx)][size_t(cy)] = int(t);
        EnemyMoveManager::InitPathPosInfoList();
        EnemyController* e = Spawn(1001, 1, x, y);
        EnemyMoveManager* m = e->enemyMoveManager.Get();
        // Swimming is a flag on the mover, separate from the move type, so it has to be set before
        // the test asks for a path.
        m->CanSwim = swim;
        return m;
    }
    // The first entry is the cell the enemy stands on, so a path of n entries means n - 1 steps.
    static Cells Path(const EnemyMoveManager* m) {
        Cells out;
        for (const auto* p : m->FinalPathPosList) out.emplace_back(p->x, p->y);
        return out;
    }
    static bool Visits(const Cells& path, std::pair<int, int> c) {
        return std::find(path.begin(), path.end(), c) != path.end();
    }
};

// The undeflected route from (2, 5): six entries, five steps. Tests compare against it to show
// that a cell was crossed rather than avoided.
const Cells kStraight{{2, 5}, {2, 4}, {2, 3}, {2, 2}, {2, 1}, {2, 0}};

TEST_F(GridMoves, WalkerGoesStraightToRowZero) {
    EnemyMoveManager* m = Mover(0, 2, 5, {});
    m->CheckMovePath(true);
    EXPECT_EQ(Path(m), kStraight);
}

TEST_F(GridMoves, JumperCrossesALowObstacleWhenItsLandingCellIsFree) {
    EnemyMoveManager* m = Mover(2, 2, 5, {{{{2, 4}}, OT::ObstacleCanJump}});
    m->CheckMovePath(true);
    EXPECT_EQ(Path(m), kStraight);
}

TEST_F(GridMoves, JumperGoesAroundWhenTheLandingCellIsTaken) {
    // Either cell could be jumped alone, but a jump over (2, 4) lands on (2, 3), so blocking both
    // closes the lane.
    EnemyMoveManager* m = Mover(2, 2, 5, {{{{2, 4}}, OT::ObstacleCanJump}, {{{2, 3}}, OT::ObstacleCanJump}});
    m->CheckMovePath(true);
    const Cells p = Path(m);
    EXPECT_FALSE(Visits(p, {2, 4}));
    EXPECT_FALSE(Visits(p, {2, 3}));
    ASSERT_EQ(p.size(), 7u);  // one side step, then five rows forward
    EXPECT_EQ(p.back().second, 0);
}

struct PassCase {
    const char* name;
    int moveType;
    bool swim;
    OT cell;
    bool straight;
};

class CellAdmission : public GridMoves, public ::testing::WithParamInterface<PassCase> {};

TEST_P(CellAdmission, CrossesOnlyWhatItsMoveKindAllows) {
    const PassCase& c = GetParam();
    EnemyMoveManager* m = Mover(c.moveType, 2, 5, {{{{2, 4}}, c.cell}}, c.swim);
    m->CheckMovePath(true);
    const Cells p = Path(m);
    if (c.straight) {
        EXPECT_EQ(p, kStraight);
    } else {
        EXPECT_FALSE(Visits(p, {2, 4}));
        // One entry more than kStraight: a refused cell costs a single step aside and does not end
        // the plan.
        EXPECT_EQ(p.size(), 7u);
    }
}

// Move types 0, 1 and 2 walk, fly and jump. Water opens to a walker through the swim flag, but to
// a jumper without it, here with (2, 3) free to land on. A high obstacle stops even a flyer.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CellAdmission,
    ::testing::Values(PassCase{"WalkerRefusesJumpCell", 0, false, OT::ObstacleCanJump, false},
                      PassCase{"WalkerRefusesWater", 0, false, OT::ObstacleCanSwim, false},
                      PassCase{"SwimmerCrossesWater", 0, true, OT::ObstacleCanSwim, true},
                      PassCase{"FlyerCrossesFlyCell", 1, false, OT::ObstacleCanFly, true},
                      PassCase{"WalkerRefusesFlyCell", 0, false, OT::ObstacleCanFly, false},
                      PassCase{"FlyerRefusesHighCell", 1, false, OT::HighObstacle, false},
                      PassCase{"JumperCrossesWater", 2, false, OT::ObstacleCanSwim, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridMoves, NoWayToTheRoadBlocksLeavesTheEnemyWhereItIs) {
    // The wall spans lanes 0 to 4 but not the edge nodes, so the empty path also shows that lanes
    // -1 and 5 give no way round it.
    EnemyMoveManager* m = Mover(0, 2, 5, {{{{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}}, OT::HighObstacle}});
    m->CheckMovePath(true);
    EXPECT_TRUE(m->FinalPathPosList.empty());
}

TEST_F(GridMoves, SwimmerTargetsBelowTheWaterSurface) {
    EnemyMoveManager* m = Mover(0, 2, 5, {{{{2, 4}}, OT::ObstacleCanSwim}}, true);
    WaterInfo::WaterY = -0.5f;
    // A swimmer's target lies one unit under the surface (-0.5 - 1 = -1.5), but only on a water
    // cell; the dry cell below keeps height 0.
    EXPECT_FLOAT_EQ(m->GetTargetPosHeight(2, 4), -1.5f);
    EXPECT_FLOAT_EQ(m->GetTargetPosHeight(2, 5), 0);
}

TEST_F(GridMoves, SpawnAtTheEdgesEntersTheOuterLanes) {
    EnemyMoveManager* left = Mover(0, -1, 6, {});
    left->CheckMovePath(true);
    ASSERT_GE(left->FinalPathPosList.size(), 2u);
    EXPECT_EQ(Path(left)[1], (std::pair<int, int>{0, 6}));
    // The second enemy reuses the row and grid that Mover prepared; calling Mover again would only
    // rebuild them. From lane 5 its first step goes inward to lane 4.
    EnemyController* e = Spawn(1001, 1, 5, 6);
    e->enemyMoveManager->CheckMovePath(true);
    EXPECT_EQ(Path(e->enemyMoveManager.Get())[1], (std::pair<int, int>{4, 6}));
}

// Slot counts around lane 2 (slot F = 5), then the slot taken.
struct SlotCase {
    const char* name;
    std::vector<std::pair<int, int>> counts;  // slot, enemies holding it
    int slot;
    bool stays;  // the slot ahead is kept
};

class SlotChoice : public GridMoves, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(SlotChoice, TakesTheEmptierSlotLowerSideOnTies) {
    const SlotCase& c = GetParam();
    EnemyMoveManager* m = Mover(0, 2, 0, {});
    // Null entries stand in for other enemies, since the choice depends on how many hold a slot.
    // The mover adds itself at the back, which the last check relies on.
    for (auto [slot, n] : c.counts)
        for (int i = 0; i < n; ++i)
            BattleManager::enemyControllerByAttackPos[size_t(slot)].push_back(nullptr);
    m->GetTargetPos();
    EXPECT_EQ(m->AttackPosIndex, c.slot);
    EXPECT_EQ(m->ArriveAttackPos, c.stays);
    const auto& held = BattleManager::enemyControllerByAttackPos[size_t(c.slot)];
    EXPECT_EQ(held.back(), m->enemyController.Get());
}

// Odd slots 1 to 9 belong to the lanes and even ones lie between them. With slot 5 held once, 3
// and 7 tie at zero and the lower wins. Once all five lanes hold one enemy, the empty slot 4 is
// strictly better and is taken; with one enemy on every slot nothing is better, so 5 is kept.
INSTANTIATE_TEST_SUITE_P(
    Passes, SlotChoice,
    ::testing::Values(
        SlotCase{"AllEmptyKeepsAhead", {}, 5, true},
        SlotCase{"AheadTakenGoesToNearestLowerLane", {{5, 1}}, 3, false},
        SlotCase{"LowerLanesTakenGoesHigher", {{5, 1}, {3, 1}, {1, 1}}, 7, false},
        SlotCase{"BetweenLanesOnlyWhenStrictlyEmptier", {{5, 1}, {3, 1}, {1, 1}, {7, 1}, {9, 1}}, 4, false},
        SlotCase{"EveryLaneAsFullKeepsAhead",
                 {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}},
                 5,
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

// An edge node on row 0 (lane -1 or 5) counts the outermost slot as the one ahead.
struct EdgeSlotCase {
    const char* name;
    int lane;
    std::vector<int> held;  // slots one enemy holds already
    int slot;
};

class EdgeSlot : public GridMoves, public ::testing::WithParamInterface<EdgeSlotCase> {};

TEST_P(EdgeSlot, StaysInsideTheElevenSlots) {
    const EdgeSlotCase& c = GetParam();
    // Lane 2 owns slot 5, which fits 2 * lane + 1. That would give -1 for lane -1 and 11 for lane
    // 5, so the result has to be held within 0 to 10 before it indexes the slot lists.
    EnemyMoveManager* m = Mover(0, c.lane, 0, {});
    for (int slot : c.held) BattleManager::enemyControllerByAttackPos[size_t(slot)].push_back(nullptr);
    m->GetTargetPos();
    EXPECT_EQ(m->AttackPosIndex, c.slot);
    EXPECT_EQ(BattleManager::enemyControllerByAttackPos[size_t(c.slot)].back(), m->enemyController.Get());
}

// The search moves two slots at a time from the outermost one, so it goes from 0 to 2 and from 10
// to 8, not to the odd slots of the real lanes.
INSTANTIATE_TEST_SUITE_P(Edges, EdgeSlot,
                         ::testing::Values(EdgeSlotCase{"LeftFree", -1, {}, 0},
                                           EdgeSlotCase{"RightFree", 5, {}, 10},
                                           EdgeSlotCase{"LeftTakenGoesToTheNextLane", -1, {0}, 2},
                                           EdgeSlotCase{"RightTakenGoesToTheNextLane", 5, {10}, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

// The way in from the left edge is blocked: the enemy's plan ends where it stands, on row 0.
TEST_F(GridMoves, BlockedEdgeSpawnOnRowZeroTakesTheOuterSlot) {
    EnemyMoveManager* m = Mover(0, -1, 0, {{{{0, 0}}, OT::HighObstacle}});
    // The enemy's own updates do the planning here. An empty path must still lead to a slot, and
    // the size of 1 shows that repeated frames do not register the enemy twice.
    world->Advance(0.5, 45);
    EXPECT_TRUE(m->FinalPathPosList.empty());
    EXPECT_EQ(m->AttackPosIndex, 0);
    EXPECT_EQ(BattleManager::enemyControllerByAttackPos[0].size(), 1u);
}

TEST_F(GridMoves, CrowdedCellSideStepsPastHeldCells) {
    EnemyMoveManager* m = Mover(0, 2, 6, {});
    EnemyController* a = Spawn(1001, 1, 2, 6);
    EnemyController* b = Spawn(1001, 1, 1, 6);
    a->enemyMoveManager->ArriveAttackPos = true;  // in position where this one stands
    b->enemyMoveManager->ArriveAttackPos = true;  // and on the lower side
    EXPECT_TRUE(m->ChooseNewAttackPos());
    EXPECT_EQ(Path(m), (Cells{{3, 6}}));  // distance 1: lower held, higher free
    // Closing a cell takes effect through the rebuilt node list, so InitPathPosInfoList follows
    // the change just as in Mover.
    BattleManager::MapPointInfo[3][6] = int(OT::HighObstacle);
    EnemyMoveManager::InitPathPosInfoList();
    EXPECT_TRUE(m->ChooseNewAttackPos());
    EXPECT_EQ(Path(m), (Cells{{0, 6}}));  // higher closed for good, past the held cell below
    a->enemyMoveManager->ArriveAttackPos = false;
    EXPECT_FALSE(m->ChooseNewAttackPos());  // nobody in position shares the cell
}

TEST_F(GridMoves, CrowdedCellWithClosedSidesStepsForward) {
    // With both neighbours closed the only way to give up the shared cell is one row towards the
    // attack line.
    EnemyMoveManager* m = Mover(0, 2, 6, {{{{1, 6}, {3, 6}}, OT::HighObstacle}});
    EnemyController* a = Spawn(1001, 1, 2, 6);
    a->enemyMoveManager->ArriveAttackPos = true;
    EXPECT_TRUE(m->ChooseNewAttackPos());
    EXPECT_EQ(Path(m), (Cells{{2, 5}}));
}

TEST_F(GridMoves, TurnTakesLongerJustAboveSpeedTwo) {
    struct Row {
        float speed;
        float seconds;
    };
    EnemyMoveManager* m = Mover(0, 2, 5, {});
    // The enemy must be in the Move state for its speed to count; in Idle the same mover reports
    // 0, as the end of the test shows.
    m->enemyController->enemyAImanager->NowState = EnemyAImanager::AIState::Move;
    // Up to speed 2 a turn takes a flat 0.3 s. Above it the times fit 1.2 / speed: 0.48 at 2.5,
    // 0.3 at 4 and 0.2 at 6, hence the jump just past 2.
    for (Row r : {Row{1, 0.3f}, Row{2, 0.3f}, Row{2.5f, 0.48f}, Row{4, 0.3f}, Row{6, 0.2f}}) {
        m->NowMoveSpeed = r.speed;
        EXPECT_NEAR(m->_RoteTimeMax(), r.seconds, 1e-5) << r.speed;
    }
    m->enemyController->enemyAImanager->NowState = EnemyAImanager::AIState::Idle;
    EXPECT_FLOAT_EQ(m->MoveSpeed(), 0);
}

TEST_F(GridMoves, WalksDownItsLaneAndTakesItsSlot) {
    // Row 3 to row 0 is three rows of two units each, so walking takes about 3 of the 5 seconds.
    // Lane 2 is the middle lane, at x = 0.
    EnemyMoveManager* m = Mover(0, 2, 3, {});
    EnemyController* e = m->enemyController.Get();
    e->enemyMoveManager->NowMoveSpeed = 2;
    world->Advance(5, 45);  // 6 units at 2 per second, plus the first plan and the slot
    EXPECT_TRUE(m->ArriveAttackPos);
    EXPECT_EQ(m->NowPos->y, 0);
    EXPECT_EQ(m->AttackPosIndex, 5);
    EXPECT_NEAR(e->transform()->position().z, 5, 1e-4);
    EXPECT_NEAR(e->transform()->position().x, 0, 1e-4);
    EXPECT_NE(e->enemyAImanager->NowState, EnemyAImanager::AIState::Move);
}

TEST_F(GridMoves, BombDroneCreepsFarAndSpeedsUpNear) {
    Level(1, 100, 4);
    EnemyData& row = Enemy(1001);
    IdleMap(100, 100);
    EnemyController* e = Spawn(1001, 1, 2, 15);
    // The drone mover is added beside the spawned one and wired to the same enemy by hand, because
    // its speed depends on that enemy's state.
    auto* drone = e->enemyMoveManager->gameObject()->AddComponent<EnemyMoveManager_Bomb_Drone>();
    drone->enemyController = e;
    drone->NowMoveSpeed = 2;
    e->enemyAImanager->NowState = EnemyAImanager::AIState::Move;
    struct Row {
        int y;
        float speed;
    };
    // 1.05 at row 5 is midway between the creeping 0.1 and the full NowMoveSpeed of 2, which fits
    // a linear ramp over ten rows, with row 15 held at the slow end.
    for (Row r : {Row{15, 0.1f}, Row{5, 1.05f}, Row{0, 2}}) {
        drone->SetNowPos(2, r.y, true);
        EXPECT_NEAR(drone->MoveSpeed(), r.speed, 1e-5) << r.y;
    }
    (void)row;
}

TEST_F(GridMoves, JumperBecomesAWalkerAfterItsJumpOrAHit) {
    Level(1, 100, 4);
    EnemyData& row = Enemy(1001);
    row.m_Type = 2;
    IdleMap(100, 100);
    EnemyController* e = Spawn(1001, 1, 2, 5);
    auto* jumper = e->enemyMoveManager->gameObject()->AddComponent<MaganteeMoveManager>();
    jumper->enemyController = e;
    EXPECT_EQ(jumper->GetEnemyMoveType(), EnemyMoveManager::EnemyMoveType::Jump);
    jumper->BeAttck(5);
    jumper->SetNowPos(2, 4, false);
    EXPECT_TRUE(jumper->WalkState);
    EXPECT_EQ(jumper->GetEnemyMoveType(), EnemyMoveManager::EnemyMoveType::Walk);
    // An obstacle of height 2 is passed one unit above its top, at 3, while one of 0.1 is simply
    // stood on.
    BattleManager::MapPointObstacleHeightInfo[2][3] = 2;
    BattleManager::MapPointObstacleHeightInfo[2][2] = 0.1f;
    EXPECT_FLOAT_EQ(jumper->GetTargetPosHeight(2, 3), 3);
    EXPECT_FLOAT_EQ(jumper->GetTargetPosHeight(2, 2), 0.1f);
}

}  // namespace

namespace {

TEST_F(GridMoves, SoldierPostureEasesTowardsItsTargetWithoutOvershoot) {
    Level(1, 100, 4);
    Enemy(1001);
    IdleMap(100, 100);
    EnemyController* e = Spawn(1001, 1, 2, 5);
    auto* human = e->enemyMoveManager->gameObject()->AddComponent<HumanMoveManager>();
    human->enemyController = e;
    e->enemyAImanager->MoveType = 10;
    human->Init(e);  // standing still with MoveType 10: the handgun idle posture (0, 0, -0.3, -0.3)
    engine::Animator* a = e->gameObject()->GetComponent<engine::Animator>();
    world->Step(0.2);  // the frame's own update also eases by 0.2
    human->SetAnimatorValue();
    EXPECT_NEAR(human->Body_Vertical_f, -0.3f, 1e-6);  // would pass -0.3 after 0.4 of easing
    EXPECT_NEAR(human->Body_Horizontal_f, -0.3f, 1e-6);
    EXPECT_FLOAT_EQ(a->GetFloat("Body_Vertical_f"), -0.3f);
    EXPECT_FLOAT_EQ(a->GetFloat("Speed_f"), 0);
    e->enemyAImanager->NowState = EnemyAImanager::AIState::Move;
    // No frame runs between the change to Move and the next call, so that call eases once more
    // with the same 0.2 step.
    human->NowMoveSpeed = 2;  // running with MoveType 10: the rifle running posture
    human->SetAnimatorValue();
    EXPECT_FLOAT_EQ(a->GetFloat("Speed_f"), 0.6f);
    EXPECT_NEAR(human->Head_Horizontal_f, -0.2f, 1e-5);  // 0 towards -0.5 by one 0.2 step
}

}  // namespace
