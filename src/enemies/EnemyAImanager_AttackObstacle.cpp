/*
 * Lets an alien attack from wherever it idles, at an obstacle or, on its attack row, at the usual
 * target. AIUpdate chooses the target and starts the swing, AttackHitTarget lands it, and
 * AttackOver asks for a move. obstacleControllerTarget carries the choice from one to the next;
 * when empty, the base hit is used.
 */
#include "enemies/EnemyAImanager_AttackObstacle.h"

#include "battle/BattleManager.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyMoveManager.h"
#include "enemies/ObstacleController.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(EnemyAImanager_AttackObstacle, FIELD(MoveType), FIELD(AttackTypeList),
                   FIELD(AttackDamagePercentList), FIELD(delayedTime));

void EnemyAImanager_AttackObstacle::AIUpdate() {
    if (NowState != AIState::Idle) return;
    AttackTime += engine::Time::deltaTime() * AttckTimeAddRatio;
    if (AttackTime >= AttackTimeMax) {
        SetTarget();
        EnemyAImanager_Alien_General::AttackStart();
        AttackTime = 0;
    }
}

void EnemyAImanager_AttackObstacle::SetTarget() {
    EnemyController* owner = enemyController.Get();
    if (!owner) return;
    const EnemyMoveManager* mover = owner->enemyMoveManager.Get();
    if (mover && mover->isArrivedAttackPos()) {
        EnemyAImanager_Alien_General::SetTarget();
        // Clearing the obstacle sends the next AttackHitTarget to the base version; a leftover one
        // would still take the blow.
        obstacleControllerTarget = nullptr;
        return;
    }
    const engine::Transform* t = owner->transform();
    // The ray starts one unit above the owner's position and reaches 8 units along its facing.
    const glm::vec3 from = t->position() + glm::vec3(0, 1, 0);
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(from, t->forward(), 8)) {
        if (!hit.collider) continue;
        auto* obstacle =
            dynamic_cast<ObstacleController*>(BattleManager::GetEnemyController(hit.collider->gameObject()));
        if (obstacle && !obstacle->IsDead()) {
            obstacleControllerTarget = obstacle;
            return;
        }
    }
    // No obstacle ahead: the earlier target stays.
}

void EnemyAImanager_AttackObstacle::AttackOver() {
    EnemyAImanager_Alien_General::AttackOver();
    EnemyController* owner = enemyController.Get();
    // Asked after the base call, which has already put the state back to Idle and the attack timer
    // to 0.
    if (owner && owner->enemyAImanager) owner->enemyAImanager->CheckMove();
}

void EnemyAImanager_AttackObstacle::AttackHitTarget(float ratio) {
    ObstacleController* obstacle = obstacleControllerTarget.Get();
    EnemyController* owner = enemyController.Get();
    if (!obstacle || !owner) {
        EnemyAImanager::AttackHitTarget(ratio);
        return;
    }
    // An obstacle takes five times the melee damage: power 10 with a factor of 1 deals 50.
    obstacle->GetDamage(owner->AttackPower() * double(MeleeFactor(ratio)) * 5, DamageType::Strike, 0);
}
