/*
 * Adds a jump trigger on top of the ordinary behaviour step, decided from the mover's current cell
 * and its next path cell.
 */
#include "enemies/EnemyAImanager_Alien_Garoo.h"

#include "enemies/EnemyController.h"
#include "enemies/EnemyMoveManager.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(EnemyAImanager_Alien_Garoo, FIELD(MoveType), FIELD(AttackTypeList),
                   FIELD(AttackDamagePercentList), FIELD(delayedTime));

void EnemyAImanager_Alien_Garoo::AIUpdate() {
    EnemyAImanager::AIUpdate();
    EnemyController* owner = enemyController.Get();
    EnemyMoveManager* mover = owner ? owner->enemyMoveManager.Get() : nullptr;
    if (!mover || !mover->NowPos) return;
    const glm::ivec2 cell(mover->NowPos->x, mover->NowPos->y);
    if (cell == LastPos) return;
    // Stored before the next cell is examined, so a cell gets one look even when no jump follows.
    // Without it the trigger would be set again every frame spent there.
    LastPos = cell;
    using OT = EnemyMoveManager::ObstacleType;
    const EnemyMoveManager::PathPosInfo* next = mover->GetNextPosInfo();
    if (next && (next->Type == OT::ObstacleCanJump || next->Type == OT::ObstacleCanSwim) && animator)
        animator->SetTrigger("Jump");
}
