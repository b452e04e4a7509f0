/*
 * Lets an enemy shoot with a gun found among its children. Init prepares animator, state and timer
 * and looks up the gun last; SetTarget then turns that gun to the enemy's lane and AttackStart
 * fires it unless the enemy is dead. The move and attack-end steps go straight to the base class
 * helpers.
 */
#include "enemies/EnemyAImanager_Weapon.h"

#include "enemies/EnemyController.h"
#include "enemies/EnemyPartLog.h"
#include "enemies/EnemyWeaponController.h"
#include "engine/core/Random.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(EnemyAImanager_Weapon, FIELD(MoveType), FIELD(AttackOverDelay));

void EnemyAImanager_Weapon::Init(EnemyController* EController, float TableAttackTime) {
    BindAnimator(EController);
    NowState = AIState::Idle;
    SetAnimatorSpeed(IdleAnimationSpeed);
    enemyController = EController;
    // The spread of 5 % either way keeps enemies with the same table time from firing in step: 2 s
    // becomes 1.9 to 2.1 s.
    AttackTimeMax = TableAttackTime * engine::Random::Range(0.95f, 1.05f);
    InitWeaponController(EController);
}

void EnemyAImanager_Weapon::InitWeaponController(EnemyController* EController) {
    enemyWeaponController = EController->gameObject()->GetComponentInChildren<EnemyWeaponController>(true);
    if (!enemyWeaponController) EnemyPartLog::Missing(*EController, "gun");
}

void EnemyAImanager_Weapon::ClearManager() {
    NowState = AIState::Idle;
    SetAnimatorSpeed(IdleAnimationSpeed);
}

void EnemyAImanager_Weapon::SetTarget() {
    EnemyWeaponController* gun = enemyWeaponController.Get();
    if (gun && enemyController) gun->AimAtLaneOf(*enemyController);
}

void EnemyAImanager_Weapon::AttackStart() {
    if (!enemyController || enemyController->IsDead()) return;
    StartShot(enemyWeaponController.Get(), AttackOverDelay);
}

void EnemyAImanager_Weapon::MoveStart() {
    EnterMove();
}

void EnemyAImanager_Weapon::MoveOver() {
    LeaveMove();
}

void EnemyAImanager_Weapon::AttackOver() {
    EndShot();
}
