#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "enemies/EnemyMoveManager.h"

class DroneController;

// The mover of a drone: it flies over the grid to its attack row, or patrols a list of cells,
// hovering at each, and flies off to row 19 when it leaves or dies. It runs from the first frame,
// while dead and with the animator off, and never turns the drone. Each patrol step and each
// departure makes every mover of the battle plan again.
class DroneMoveManager : public EnemyMoveManager {
public:
    engine::Handle<DroneController> droneController;  // the owner as a drone body, else none
    std::vector<glm::vec2> MovePosList;               // patrol cells (lane, row); empty: no patrol
    int StartPos = 0;                                 // the patrol cell flown to next
    int StopDistance = 0;                             // the attack row without patrol
    float IdleWait = 0;                               // seconds left to hover at the patrol cell
    float IdleWaitMax = 3;
    bool LeaveBattleGroud = false;
    bool XMoveFlag = false;  // the patrol runs across the row the drone starts on, at most StopDistance
    bool FixMoveListOver = false;

    static constexpr int LeaveRow = 19;

    void Init(EnemyController* e) override;
    void MoveUpdate() override;
    void Die() override;
    bool CheckArriveTargetPos(PathPosInfo* posInfo) override;
    // Drops the path and flies the drone off the battlefield, where it is removed.
    void Leave();

    bool Patrolling() const { return !MovePosList.empty() && !LeaveBattleGroud; }

protected:
    void Update() override;

private:
    void FixMoveList();
};
