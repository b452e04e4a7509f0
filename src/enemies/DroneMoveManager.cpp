/*
 * Moves a drone each frame along a planned list of grid cells. MoveUpdate either waits at the
 * attack position, hovers at a patrol cell or flies towards the first cell of the path. A new plan
 * is made when PathUpdateTimes differs from lastUpdateTimes, and CheckArriveTargetPos tells the
 * search which cell is the goal: the exit, the patrol cell or an attack row. Leave switches the
 * goal to the exit, and the arrival there ends in the owner's FadeOutOver.
 */
#include "enemies/DroneMoveManager.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "battle/BattleManager.h"
#include "data/EnemyData.h"
#include "enemies/DroneController.h"
#include "enemies/EnemyController.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(DroneMoveManager, FIELD(CanSwim), FIELD(SwimYfix), FIELD(MovePosList), FIELD(XMoveFlag),
                   FIELD(IdleWaitMax));

namespace {

glm::vec3 CellCentre(int x, int y, float h) {
    return {float(x) * BattleManager::PointDistance + BattleManager::PointStartX, h,
            float(y) * BattleManager::PointDistance + BattleManager::PointStartZ};
}

}  // namespace

void DroneMoveManager::Init(EnemyController* e) {
    EnemyMoveManager::Init(e);
    droneController = dynamic_cast<DroneController*>(e);
    if (const EnemyData* row = e->EnemyTableData) {
        StopDistance = row->m_AttackRange;
        const int n = int(MovePosList.size());
        const int start = int(std::trunc(row->m_Value1));
        // A start outside the list wraps into it rather than reading past it.
        StartPos = n > 0 ? ((start % n) + n) % n : 0;
        IdleWaitMax = std::trunc(row->m_Value2);
        IdleWait = IdleWaitMax;
    }
    LeaveBattleGroud = false;
}

void DroneMoveManager::Update() {
    if (!enemyController) return;
    // Runs once, before the first plan, so the search already sees the corrected patrol rows.
    if (!FixMoveListOver) FixMoveList();
    MoveUpdate();
}

void DroneMoveManager::FixMoveList() {
    FixMoveListOver = true;
    if (!XMoveFlag) return;
    int row =
        NowPos ? NowPos->y
               : int(std::lround((enemyController->transform()->position().z - BattleManager::PointStartZ) /
                                 BattleManager::PointDistance));
    // With StopDistance 6, a drone starting on row 8 patrols row 6, and one starting on row 4
    // stays on row 4.
    row = std::min(StopDistance, row);
    for (glm::vec2& cell : MovePosList) cell.y = float(row);
}

void DroneMoveManager::MoveUpdate() {
    EnemyController* owner = enemyController.Get();
    engine::Transform* t = owner->transform();
    const float dt = engine::Time::deltaTime();
    bool reached = false;
    if (FinalPathPosList.empty() && !Patrolling()) {
        if (lastUpdateTimes == -1) {
            // Not planned yet: the plan below comes first.
        } else if (ArriveAttackPos) {
            owner->MoveOver();
            if (owner->IsDead() || LeaveBattleGroud) {
                owner->FadeOutOver();
                return;
            }
        } else if (NowPos && NowPos->y == 0) {
            if (AttackPosIndex == -1) GetTargetPos();
            if (StepTowards(glm::vec3(float(AttackPosIndex - 5), 0, BattleManager::PointStartZ)))
                ArriveAttackPos = true;
        } else {
            ArriveAttackPos = true;  // drones do not crowd
        }
    } else if (FinalPathPosList.empty()) {
        if (IdleWait >= 0) {
            IdleWait -= dt;
            // The hover is over: the next cell is chosen, wrapping from the last to the first, and
            // the raised counter makes the block at the end plan a path to it in this same frame.
            if (IdleWait < 0) {
                IdleWait = 0;
                StartPos = (StartPos + 1) % int(MovePosList.size());
                ++PathUpdateTimes;
                reached = true;
            }
        }
    } else {
        const int nx = FinalPathPosList.front()->x;
        const int ny = FinalPathPosList.front()->y;
        const glm::vec3 centre = CellCentre(nx, ny, 0);
        const glm::vec3 p = t->position();
        if (FinalPathPosList.size() == 1 && p.x == centre.x && p.z == centre.z) {
            if (Patrolling() || LeaveBattleGroud) FinalPathPosList.clear();
        } else {
            const glm::vec3 target = CellCentre(nx, ny, GetTargetPosHeight(nx, ny));
            const glm::vec3 delta = target - p;
            float d = glm::length(delta);
            // With d at zero the test below succeeds even when the step is zero, so the division
            // by d is never reached with a vanishing length.
            if (d < 0.001f) d = 0;
            float step = dt * MoveSpeed();
            if (owner->IsDead()) step *= 1.5f;
            if (d <= step) {
                t->setPosition(target);
                SetNowPos(nx, ny, false);
                if (!FinalPathPosList.empty()) FinalPathPosList.erase(FinalPathPosList.begin());
                // The hover time restarts only at the last cell; cells along the way are passed
                // without a stop.
                if (FinalPathPosList.empty()) IdleWait = IdleWaitMax;
                reached = true;
            } else {
                t->setPosition(p + delta / d * step);
            }
            owner->Moving();
        }
    }
    // A drone between two cells first finishes its current step, so a new plan starts from a cell
    // it has really reached.
    if ((FinalPathPosList.empty() || reached) && lastUpdateTimes != PathUpdateTimes) {
        lastUpdateTimes = PathUpdateTimes;
        CheckMovePath(true);  // forced: a drone in position plans again too
        RoteTime = 0;
    }
}

bool DroneMoveManager::CheckArriveTargetPos(PathPosInfo* posInfo) {
    // A null cell counts as arrival, but PathArrivePosInfo keeps its value.
    if (!posInfo) return true;
    bool goal = false;
    if (LeaveBattleGroud) {
        // The search starts at the drone's cell, so that is the lane it leaves by.
        goal = posInfo->y == LeaveRow && NowPos && posInfo->x == NowPos->x;
    } else if (!MovePosList.empty()) {
        const glm::vec2& cell = MovePosList[size_t(StartPos)];
        goal = posInfo->x == int(cell.x) && posInfo->y == int(cell.y);
    } else {
        // With StopDistance 3, row 4 never qualifies, rows 3 and 2 qualify only where the flying
        // height is at most 0.2, and rows 1 and 0 at any height.
        goal = posInfo->y <= StopDistance &&
               (GetTargetPosHeight(posInfo->x, posInfo->y) <= 0.2f || posInfo->y <= 1);
    }
    if (goal) PathArrivePosInfo = posInfo;
    return goal;
}

void DroneMoveManager::Die() {
    EnemyMoveManager::Die();
    Leave();
}

void DroneMoveManager::Leave() {
    LeaveBattleGroud = true;
    // Left true, this would make the next MoveUpdate remove the drone on the spot, before a path
    // to the exit is planned.
    ArriveAttackPos = false;
    FinalPathPosList.clear();
    IdleWait = 0;
    ++PathUpdateTimes;
}
