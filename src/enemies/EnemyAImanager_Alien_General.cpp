/*
 * Supplies the state changes shared by the alien kinds: each one sets NowState, the animator speed
 * for that state and the matching animator parameter together. Init must run first, as it binds
 * the animator and stores the owner and gun that the other methods use. MoveOver and AttackOver
 * also restart the attack timer, so a full attack time is counted after either.
 */
#include "enemies/EnemyAImanager_Alien_General.h"

#include "enemies/EnemyController.h"
#include "enemies/EnemyWeaponController.h"
#include "enemies/Equip_Enemy.h"
#include "engine/core/Random.h"
#include "engine/resource/TypeRegistry.h"
#include "engine/routine/Routine.h"

REGISTER_COMPONENT(EnemyAImanager_Alien_General, FIELD(MoveType), FIELD(AttackTypeList),
                   FIELD(AttackDamagePercentList), FIELD(delayedTime));

void EnemyAImanager_Alien_General::Init(EnemyController* EController, float TableAttackTime) {
    BindAnimator(EController);
    NowState = AIState::Idle;
    SetAnimatorSpeed(IdleAnimationSpeed);
    enemyController = EController;
    equip_Enemys.clear();
    for (Equip_Enemy* part : EController->gameObject()->GetComponentsInChildren<Equip_Enemy>(true))
        equip_Enemys.emplace_back(part);
    enemyWeaponController = EController->gameObject()->GetComponentInChildren<EnemyWeaponController>(true);
    for (auto& part : equip_Enemys) part->SetHp(EController);
    // A spread of five percent either way keeps enemies of one kind from attacking in step: a
    // table time of 2 seconds becomes 1.9 to 2.1.
    AttackTimeMax = TableAttackTime * engine::Random::Range(0.95f, 1.05f);
}

void EnemyAImanager_Alien_General::ClearManager() {
    NowState = AIState::Idle;
    if (animator) animator->SetBool("Moving", false);
    SetAnimatorSpeed(IdleAnimationSpeed);
}

void EnemyAImanager_Alien_General::SetTarget() {
    EnemyWeaponController* gun = enemyWeaponController.Get();
    if (gun && enemyController) gun->AimAtLaneOf(*enemyController);
}

void EnemyAImanager_Alien_General::MoveStart() {
    if (NowState == AIState::Move) return;
    NowState = AIState::Move;
    SetAnimatorSpeed(MoveAnimationSpeed);
    if (animator) animator->SetBool("Moving", true);
}

void EnemyAImanager_Alien_General::MoveOver() {
    // Ending a move that is not running does nothing; otherwise a late call would cut an attack
    // short and clear its timer.
    if (NowState != AIState::Move) return;
    NowState = AIState::Idle;
    SetAnimatorSpeed(IdleAnimationSpeed);
    if (animator) animator->SetBool("Moving", false);
    AttackTime = 0;
}

void EnemyAImanager_Alien_General::AttackOver() {
    NowState = AIState::Idle;
    SetAnimatorSpeed(IdleAnimationSpeed);
    if (animator) animator->SetBool("Moving", false);
    AttackTime = 0;
}

void EnemyAImanager_Alien_General::AttackStart() {
    NowState = AIState::Attack;
    SetAnimatorSpeed(AttackAnimationSpeed);
    if (animator) animator->SetTrigger("Attacking");
}

void EnemyAImanager_Alien_General::EnemyWeaponFire() {
    if (EnemyWeaponController* gun = enemyWeaponController.Get()) gun->Fire();
}

engine::Routine EnemyAImanager_Alien_General::DelayOver() {
    co_await engine::WaitForSeconds{delayedTime};
    // AttackOver is virtual, so a derived kind's own ending runs here too.
    AttackOver();
}
