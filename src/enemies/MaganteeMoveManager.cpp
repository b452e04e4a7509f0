/*
 * Makes a jumper lose its jump. SetNowPos counts the obstacle cells it leaves, and at the limit it
 * sets WalkState and asks for a new path; from then on GetEnemyMoveType and AddNewNeighbour answer
 * as for a walker. A hit only fills the counter, so the change itself always happens in SetNowPos.
 */
#include "enemies/MaganteeMoveManager.h"

#include "battle/BattleManager.h"
#include "data/EnemyData.h"
#include "enemies/EnemyController.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(MaganteeMoveManager, FIELD(CanSwim), FIELD(SwimYfix), FIELD(JumpTimesMax),
                   FIELD(WalkAfterDamage));

float MaganteeMoveManager::GetTargetPosHeight(int x, int y) {
    if (x < 0 || x >= BattleManager::MapPointInfoXLength || y < 0 || y >= BattleManager::MapPointInfoYLength)
        return 0;
    const float h = BattleManager::MapPointObstacleHeightInfo[size_t(x)][size_t(y)];
    // An obstacle of height 0.5 is crossed at 1.5, while anything up to 0.1 counts as flat and
    // gets no clearance.
    return h > 0.1f ? h + 1 : h;
}

void MaganteeMoveManager::SetNowPos(int x, int y, bool /*isBorn*/) {
    // Tested before the base call so that it looks at the cell being left, not the one being
    // entered.
    if (NowPos &&
        (NowPos->Type == ObstacleType::ObstacleCanJump || NowPos->Type == ObstacleType::ObstacleCanSwim))
        ++JumpTimes;
    EnemyMoveManager::SetNowPos(x, y, false);
    if (JumpTimes >= JumpTimesMax) {
        // Set before the path check, so the new search already refuses obstacle cells. JumpTimes
        // is not reset here, so each later cell checks the path again.
        WalkState = true;
        CheckMovePath(true);
    }
}

void MaganteeMoveManager::BeAttck(double /*damage*/) {
    if (WalkAfterDamage) JumpTimes = JumpTimesMax;
}

EnemyMoveManager::EnemyMoveType MaganteeMoveManager::GetEnemyMoveType() const {
    const EnemyController* owner = enemyController.Get();
    if (!owner || !owner->EnemyTableData) return EnemyMoveType::Walk;
    const auto type = EnemyMoveType(owner->EnemyTableData->m_Type);
    // Only the Jump type is replaced; other table types stay as they are even in WalkState.
    if (WalkState && type == EnemyMoveType::Jump) return EnemyMoveType::Walk;
    return type;
}

void MaganteeMoveManager::AddNewNeighbour(PathPosInfo* ParentInfo, PathPosInfo* posInfo, int DirWeight) {
    // A walker refuses every obstacle cell, water included.
    if (posInfo && WalkState && posInfo->Type != ObstacleType::NoObstacle) return;
    EnemyMoveManager::AddNewNeighbour(ParentInfo, posInfo, DirWeight);
}
