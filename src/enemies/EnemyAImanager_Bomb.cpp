/*
 * Runs a bomb carrier as a countdown on its own life. AIUpdate first spends DelayTime, then
 * gathers AttackTime while the state is Idle, and at AttackTimeMax it weakens the owner and arms
 * the bomb. Moving or attacking leaves Idle, which holds the countdown until MoveOver or
 * AttackOver brings it back. Die arms the same bomb, so both ends go through ArmBomb.
 */
#include "enemies/EnemyAImanager_Bomb.h"

#include "battle/BattleManager.h"
#include "enemies/EnemyAImanager_Equip.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyWeaponController.h"
#include "enemies/Equip_Enemy.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/resource/TypeRegistry.h"
#include "projectiles/EnemyBomb.h"

REGISTER_COMPONENT(EnemyAImanager_Bomb, FIELD(MoveType), FIELD(AttackTypeList),
                   FIELD(AttackDamagePercentList), FIELD(DelayTime));

void EnemyAImanager_Bomb::Init(EnemyController* EController, float TableAttackTime) {
    BindAnimator(EController);
    NowState = AIState::Idle;
    SetAnimatorSpeed(IdleAnimationSpeed);
    enemyController = EController;
    enemyWeaponController = EController->gameObject()->GetComponentInChildren<EnemyWeaponController>(true);
    equip_Enemy = EnemyAImanager_Equip::FirstPart(*EController);
    if (Equip_Enemy* part = equip_Enemy.Get()) part->SetHp(EController);
    // Spreads the countdown by 5 % either way, so a table time of 10 gives 9.5 to 10.5 seconds and
    // carriers spawned together do not all arm at once.
    AttackTimeMax = TableAttackTime * engine::Random::Range(0.95f, 1.05f);
}

void EnemyAImanager_Bomb::ClearManager() {
    NowState = AIState::Idle;
    SetAnimatorSpeed(IdleAnimationSpeed);
}

void EnemyAImanager_Bomb::ArmBomb() {
    EnemyController* owner = enemyController.Get();
    if (!owner) return;
    if (auto* bomb = owner->gameObject()->GetComponentInChildren<EnemyBomb>(true)) bomb->FuzeActive();
}

void EnemyAImanager_Bomb::AIUpdate() {
    const float dt = engine::Time::deltaTime();
    // The grace time runs in every state, and the move check below still works during it.
    if (DelayTime > 0) {
        DelayTime -= dt;
    } else {
        if (NowState != AIState::Idle) return;
        // The countdown stands still while the change to the next stage is being animated.
        if (!(BattleManager::Active && BattleManager::Active->NextStageAnimationFlag)) AttackTime += dt;
        if (AttackTime >= AttackTimeMax) {
            if (EnemyController* owner = enemyController.Get()) owner->Hp = 1;
            ArmBomb();
            AttackTime = 0;
        }
    }
    // Outside Idle no move check is made; in Idle it comes about once a second.
    if (NowState == AIState::Idle) {
        CheckMoveTime -= dt;
        if (CheckMoveTime <= 0) {
            CheckMoveTime = 1;
            CheckMove();
        }
    }
}

void EnemyAImanager_Bomb::MoveStart() {
    EnterMove();
}

void EnemyAImanager_Bomb::MoveOver() {
    LeaveMove();
}

void EnemyAImanager_Bomb::AttackOver() {
    EndShot();
}

void EnemyAImanager_Bomb::AttackStart() {
    if (!enemyController || enemyController->IsDead()) return;
    NowState = AIState::Attack;
    SetAnimatorSpeed(AttackAnimationSpeed);
    if (animator) animator->SetTrigger("Shoot_t");
    if (EnemyWeaponController* gun = enemyWeaponController.Get()) gun->Fire();
    // The attack ends by this timer, not by an animation event, and until then the state keeps
    // AIUpdate from counting.
    StartCoroutine(DelayOver());
}

engine::Routine EnemyAImanager_Bomb::DelayOver() {
    co_await engine::WaitForSeconds{1};
    AttackOver();
}

void EnemyAImanager_Bomb::Die() {
    EnemyAImanager::Die();
    ArmBomb();
    AttackTime = 0;
}
