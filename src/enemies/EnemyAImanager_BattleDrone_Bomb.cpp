/*
 * Runs a grace time, then an idle timer that sets off the carried bomb and kills the drone. Death
 * by other means also detonates the bomb, through Die.
 */
#include "enemies/EnemyAImanager_BattleDrone_Bomb.h"

#include "battle/BattleManager.h"
#include "enemies/EnemyController.h"
#include "engine/core/Time.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(EnemyAImanager_BattleDrone_Bomb, FIELD(MoveType), FIELD(AttackTypeList),
                   FIELD(AttackDamagePercentList), FIELD(delayedTime), FIELD(DelayTime));

void EnemyAImanager_BattleDrone_Bomb::AIUpdate() {
    const float dt = engine::Time::deltaTime();
    if (DelayTime > 0) {
        DelayTime -= dt;
    } else {
        if (NowState != AIState::Idle) return;
        // The fade holds the attack timer but not the move checks below.
        if (!(BattleManager::Active && BattleManager::Active->NextStageAnimationFlag)) AttackTime += dt;
        if (AttackTime >= AttackTimeMax) {
            DetonateCarriedBomb();
            AttackTime = 0;
            if (EnemyController* owner = enemyController.Get()) {
                // With health set to 1, one point of damage is enough to kill, whatever health was
                // left.
                owner->Hp = 1;
                owner->GetAdditionalDamage(1, DamageType::Enegy, -1);
            }
            return;
        }
    }
    if (NowState == AIState::Idle) {
        CheckMoveTime -= dt;
        if (CheckMoveTime <= 0) {
            CheckMoveTime = 1;
            CheckMove();
        }
    }
}

void EnemyAImanager_BattleDrone_Bomb::Die() {
    EnemyAImanager_BattleDrone_General::Die();
    DetonateCarriedBomb();
    AttackTime = 0;
}
