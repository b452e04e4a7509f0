/*
 * Handles a drone's death and the bomb it may carry; derived drones build on both.
 */
#include "enemies/EnemyAImanager_BattleDrone_General.h"

#include "enemies/EnemyController.h"
#include "engine/resource/TypeRegistry.h"
#include "projectiles/EnemyBomb.h"

REGISTER_COMPONENT(EnemyAImanager_BattleDrone_General, FIELD(MoveType), FIELD(AttackTypeList),
                   FIELD(AttackDamagePercentList), FIELD(delayedTime));

void EnemyAImanager_BattleDrone_General::Die() {
    // Leaving Idle stops the steps that run only in that state, such as the attack and heal timers
    // of derived drones.
    NowState = AIState::None;
    SetAnimatorSpeed(IdleAnimationSpeed);
    if (animator) {
        animator->SetBool("DieFlag", true);
        animator->SetTrigger("Die");
    }
    if (ZombieBombFlag && ZombieBombObj)
        if (auto* bomb = ZombieBombObj->GetComponentInChildren<EnemyBomb>(true)) bomb->FuzeActive();
}

EnemyBomb* EnemyAImanager_BattleDrone_General::CarriedBomb() const {
    const EnemyController* owner = enemyController.Get();
    return owner ? owner->gameObject()->GetComponentInChildren<EnemyBomb>(true) : nullptr;
}

void EnemyAImanager_BattleDrone_General::DetonateCarriedBomb() {
    if (EnemyBomb* bomb = CarriedBomb()) {
        // The side is set before the fuze call, because the bomb goes off within it.
        bomb->ownerType = OwnerType::Enemy;
        bomb->FuzeActiveImmediately();
    }
}
