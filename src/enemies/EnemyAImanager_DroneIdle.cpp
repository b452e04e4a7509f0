/*
 * Keeps a hovering drone's animation state and sends it off the field when its time is up. Init
 * binds the animator and loads LeaveTimer from the enemy table, and AIUpdate counts it down and
 * calls Leave on the drone's mover once. The move and attack methods only switch the state and the
 * animation speed; no shot is fired here.
 */
#include "enemies/EnemyAImanager_DroneIdle.h"

#include "data/EnemyData.h"
#include "enemies/DroneController.h"
#include "enemies/DroneMoveManager.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(EnemyAImanager_DroneIdle, FIELD(MoveType));

void EnemyAImanager_DroneIdle::Init(EnemyController* EController, float TableAttackTime) {
    // A drone's animator is looked for on its separate body object; an enemy that is no drone, or
    // has no body, takes the usual binding instead.
    auto* drone = dynamic_cast<DroneController*>(EController);
    engine::Object* body = drone && drone->DroneObj ? drone->DroneObj.Get() : nullptr;
    if (body) {
        engine::Animator* a = body->GetComponent<engine::Animator>();
        // A body without an animator gets an empty one: the speed writes go nowhere.
        if (!a) a = body->AddComponent<engine::Animator>();
        animator = a;
        ActiveEnemyAnimator();
    } else {
        BindAnimator(EController);
    }
    NowState = AIState::Idle;
    SetAnimatorSpeed(IdleAnimationSpeed);
    enemyController = EController;
    // Without table data the timer is 0, which AIUpdate reads as staying for good.
    LeaveTimer = EController->EnemyTableData ? EController->EnemyTableData->m_Value3 : 0;
    AttackTimeMax = TableAttackTime * engine::Random::Range(0.95f, 1.05f);
}

void EnemyAImanager_DroneIdle::AIUpdate() {
    if (LeaveTimer <= 0) return;
    LeaveTimer -= engine::Time::deltaTime();
    if (LeaveTimer > 0) return;
    // Set to exactly 0 so that the first test returns from the next step on. The timer is spent
    // even when no DroneMoveManager is found, so there is no second try.
    LeaveTimer = 0;
    EnemyController* owner = enemyController.Get();
    if (auto* mover = owner ? dynamic_cast<DroneMoveManager*>(owner->enemyMoveManager.Get()) : nullptr)
        mover->Leave();
}

void EnemyAImanager_DroneIdle::MoveStart() {
    if (NowState == AIState::Move) return;
    NowState = AIState::Move;
    SetAnimatorSpeed(MoveAnimationSpeed);
}

void EnemyAImanager_DroneIdle::MoveOver() {
    // A late end of a move must not pull the drone out of Attack, or out of None after its death.
    if (NowState != AIState::Move) return;
    NowState = AIState::Idle;
    SetAnimatorSpeed(IdleAnimationSpeed);
}

void EnemyAImanager_DroneIdle::AttackOver() {
    NowState = AIState::Idle;
    SetAnimatorSpeed(IdleAnimationSpeed);
}

void EnemyAImanager_DroneIdle::AttackStart() {
    if (!enemyController || enemyController->IsDead()) return;
    NowState = AIState::Attack;
    SetAnimatorSpeed(AttackAnimationSpeed);
}

void EnemyAImanager_DroneIdle::Die() {
    NowState = AIState::None;
    SetAnimatorSpeed(IdleAnimationSpeed);
}
