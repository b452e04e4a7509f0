/*
 * Drives one enemy through the states Idle, Move and Attack until Die sets None. Each frame Update
 * runs the buffs and then AIUpdate, which in Idle either counts towards the next attack or asks
 * the mover to move. The mover and the attack report back through MoveOver, AttackOver and
 * AttackHitTarget, and both endings return to Idle with the attack timer at zero. State changes
 * also set the animator's speed, so ResetAnimationSpeed can restore it from NowState alone. Kinds
 * that shoot use StartShot, EnterMove, LeaveMove and EndShot in place of the melee steps.
 */
#include "enemies/EnemyAImanager.h"

#include "battle/BattleManager.h"
#include "battle/RoadBlockGroup.h"
#include "combat/Tech.h"
#include "data/EnemyBuffData.h"
#include "data/EnemyData.h"
#include "enemies/EnemyBuff.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyMoveManager.h"
#include "enemies/EnemyWeaponController.h"
#include "enemies/RagdollManager.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/resource/Template.h"
#include "engine/resource/TypeRegistry.h"
#include "hero/HeroController.h"
#include "profile/Achievment.h"
#include "profile/WebTime.h"
#include "ui/ATShieldEffect.h"

REGISTER_COMPONENT(EnemyAImanager, FIELD(MoveType), FIELD(AttackTypeList), FIELD(AttackDamagePercentList));

engine::Animator* EnemyAImanager::BindAnimator(EnemyController* EController) {
    engine::Animator* a = EController->gameObject()->GetComponent<engine::Animator>();
    // A body made without an animator gets an empty one: parameter writes go nowhere.
    if (!a) a = EController->gameObject()->AddComponent<engine::Animator>();
    animator = a;
    ActiveEnemyAnimator();
    return a;
}

void EnemyAImanager::Init(EnemyController* EController, float TableAttackTime) {
    engine::Animator* a = BindAnimator(EController);
    NowState = AIState::Idle;
    a->SetInteger("ActionType", MoveType);
    SetAnimatorSpeed(IdleAnimationSpeed);
    enemyController = EController;
    // A spread of five percent either way: a table time of 2 gives 1.9 to 2.1 seconds, so enemies
    // of one kind drift out of step.
    AttackTimeMax = TableAttackTime * engine::Random::Range(0.95f, 1.05f);
    const EnemyData* row = EController->EnemyTableData;
    if (row && row->m_Value1 == 1 && row->m_Species == 1 && EController->AimPoint) {
        if (engine::Object* bomb =
                engine::Instantiate("EnemyPrefab/EnemyEquip/ZombieBomb", EController->AimPoint.Get())) {
            // The flag is set only once the bomb object exists, so a true flag implies that the
            // handle was filled.
            ZombieBombObj = bomb;
            ZombieBombFlag = true;
        }
    }
}

void EnemyAImanager::SetAnimatorSpeed(float s) {
    if (animator) animator->speed = s;
}

void EnemyAImanager::ClearManager() {
    NowState = AIState::Idle;
    if (animator) animator->SetBool("Walking", false);
    SetAnimatorSpeed(IdleAnimationSpeed);
}

void EnemyAImanager::Update() {
    if (!WebTime::GetNetTimeOver || !enemyController) return;
    if (BattleManager::Active && BattleManager::Active->NextStageAnimationFlag) return;
    enemyController->UpdateBuff();
    // Tested again because the buff update can end the owner and leave the handle empty.
    if (!enemyController) return;
    AIUpdate();
}

void EnemyAImanager::AIUpdate() {
    TracingTarget();
    const float dt = engine::Time::deltaTime();
    EnemyController* owner = enemyController.Get();
    if (NowState == AIState::Idle && owner) {
        EnemyMoveManager* mover = owner->enemyMoveManager.Get();
        if (mover && mover->isArrivedAttackPos()) {
            // The ratio scales the waiting speed: at 0.5, an AttackTimeMax of 2 takes 4 seconds.
            // Time counts only in Idle at the attack position.
            AttackTime += dt * AttckTimeAddRatio;
            if (AttackTime >= AttackTimeMax) {
                SetTarget();
                AttackStart();
                AttackTime = 0;
            }
        }
    }
    // The state is read afresh, since AttackStart above may just have changed it; an attacking
    // enemy must not be told to move.
    if (NowState == AIState::Idle) {
        CheckMoveTime -= dt;
        if (CheckMoveTime <= 0) {
            CheckMoveTime = 1;
            // The check goes through the owner's current behaviour, once a second and not every
            // frame.
            if (owner && owner->enemyAImanager) owner->enemyAImanager->CheckMove();
        }
    }
}

void EnemyAImanager::CheckMove() {
    EnemyController* owner = enemyController.Get();
    EnemyMoveManager* mover = owner ? owner->enemyMoveManager.Get() : nullptr;
    if (NowState != AIState::Idle || !mover || mover->isArrivedAttackPos()) return;
    // The state changes before the mover is asked, because MoveOver is ignored outside Move; a
    // move that ended at once would otherwise leave the enemy in Move.
    MoveStart();
    mover->TryToMove();
}

void EnemyAImanager::MoveStart() {
    if (NowState == AIState::Move) return;
    NowState = AIState::Move;
    SetAnimatorSpeed(MoveAnimationSpeed);
    if (animator) animator->SetBool("Walking", true);
}

void EnemyAImanager::MoveOver() {
    if (NowState != AIState::Move) return;
    NowState = AIState::Idle;
    SetAnimatorSpeed(IdleAnimationSpeed);
    if (animator) animator->SetBool("Walking", false);
    // Waiting starts from zero on arrival, so the first attack comes a full AttackTimeMax later.
    AttackTime = 0;
}

void EnemyAImanager::AttackStart() {
    // A dead or ownerless enemy keeps its state, so a late call cannot bring it back from None
    // into Attack.
    if (!enemyController || enemyController->IsDead()) return;
    NowState = AIState::Attack;
    SetAnimatorSpeed(AttackAnimationSpeed);
    if (animator) {
        animator->SetTrigger("Attack");
        if (attackIndex < int(AttackTypeList.size()))
            animator->SetInteger("AttackType", AttackTypeList[size_t(attackIndex)]);
    }
}

void EnemyAImanager::AttackOver() {
    NowState = AIState::Idle;
    SetAnimatorSpeed(IdleAnimationSpeed);
    if (animator) animator->SetBool("Walking", false);
    AttackTime = 0;
    ++attackIndex;
    // Steps through the attack list in a circle: three entries give 0, 1, 2, 0. With an empty list
    // the index stays at 0.
    if (attackIndex >= int(AttackTypeList.size())) attackIndex = 0;
}

void EnemyAImanager::AttackHitTarget(float ratio) {
    EnemyController* owner = enemyController.Get();
    if (!owner) return;
    const EnemyData* row = owner->EnemyTableData;
    double damage = owner->AttackPower() * double(MeleeFactor(ratio));
    // The road blocks take the full blow first; only then is a share returned to the attacker, if
    // it is still alive. With damage 200 and a return of 10 percent, the enemy takes 20.
    HitRoadBlock(damage);
    const double back = Tech::Get(Tech::AttEnum::BlockHitCloseEnemyPercent);
    if (owner->IsDead() || back <= 0) return;
    damage = damage * back / 100;
    const int result = owner->GetDamage(damage, DamageType::Strike, 0);
    Achievment::UpdateAchievment(Achievment::Type::HighestDamage, -1, -1, -1, damage);
    // A result of 2 or more is counted as a kill, and the body is pushed along positive z.
    if (result >= 2) {
        if (row) {
            const int hero = HeroController::Active ? HeroController::Active->HeroIndex : -1;
            Achievment::UpdateAchievment(Achievment::Type::KillEnemy, row->m_IsBoss ? 1 : 0, hero, -1, 1);
        }
        if (owner->ragdollManager)
            EnemyController::Ragdoll(owner->ragdollManager->BodyPart(1), result, glm::vec3(0, 0, 1));
    }
}

// Multiplies all factors together. A row percent of 150 and a ratio of 0.5 give 0.75; a buff with
// values 1 and 0.2 at Overlapping 2 makes it 1.05; a step entry of 2 makes it 2.1. A missing row
// counts as 100 percent, and a step without an entry changes nothing.
float EnemyAImanager::MeleeFactor(float ratio) const {
    const EnemyController* owner = enemyController.Get();
    const EnemyData* row = owner ? owner->EnemyTableData : nullptr;
    float factor = (row ? float(row->m_AttackPercent) : 100.0f) / 100.0f * ratio;
    if (owner)
        for (const auto& buff : owner->Buffs)
            if (buff->enemyBuffData && buff->enemyBuffData->m_Type == int(EnemyBuff::Type::FixAttackRatio))
                factor *=
                    buff->enemyBuffData->m_Value1 + buff->enemyBuffData->m_Value2 * float(buff->Overlapping);
    if (attackIndex < int(AttackDamagePercentList.size()))
        factor *= float(AttackDamagePercentList[size_t(attackIndex)]);
    return factor;
}

void EnemyAImanager::HitRoadBlock(double damage) {
    if (RoadBlockGroup::Active) RoadBlockGroup::Active->GetDamage(damage, enemyController.Get());
}

void EnemyAImanager::HideShieldEffect() {
    EnemyController* owner = enemyController.Get();
    if (ATShieldEffect* shield =
            owner ? owner->gameObject()->GetComponentInChildren<ATShieldEffect>() : nullptr)
        shield->Hide();
}

void EnemyAImanager::Die() {
    // None keeps AIUpdate from attacking or moving, and stops a pending EndShotAfter from
    // returning the dead enemy to Idle.
    NowState = AIState::None;
    SetAnimatorSpeed(IdleAnimationSpeed);
    EnemyController* owner = enemyController.Get();
    RagdollManager* ragdoll = owner ? owner->gameObject()->GetComponent<RagdollManager>() : nullptr;
    // A ragdoll needs the animator off, or the clip would go on posing the bones. A body whose
    // ragdoll is unused plays its death clip instead.
    if (!ragdoll || ragdoll->useRagdoll) {
        if (animator) animator->setEnabled(false);
    } else if (animator) {
        animator->SetBool("DieFlag", true);
        animator->SetTrigger("Die");
    }
}

void EnemyAImanager::ResetAnimationSpeed() {
    switch (NowState) {
        case AIState::Move:
            SetAnimatorSpeed(MoveAnimationSpeed);
            break;
        case AIState::Idle:
            SetAnimatorSpeed(IdleAnimationSpeed);
            break;
        case AIState::Attack:
            SetAnimatorSpeed(AttackAnimationSpeed);
            break;
        case AIState::None:
            break;
    }
}

float EnemyAImanager::GetPiercingRateReduce() const {
    return enemyController ? enemyController->PiercingRateReduce : 0.0f;
}

void EnemyAImanager::StartShot(EnemyWeaponController* gun, float overDelay) {
    NowState = AIState::Attack;
    SetAnimatorSpeed(AttackAnimationSpeed);
    if (animator) animator->SetTrigger("Shoot_t");
    if (gun) gun->Fire();
    // The end is timed here and not left to a clip event, so a missing gun or animator still lets
    // the attack finish.
    StartCoroutine(EndShotAfter(overDelay));
}

engine::Routine EnemyAImanager::EndShotAfter(float overDelay) {
    co_await engine::WaitForSeconds{overDelay};
    if (NowState == AIState::Attack) AttackOver();  // a death meanwhile ends the behaviour
}

void EnemyAImanager::EnterMove() {
    if (NowState == AIState::Move) return;
    NowState = AIState::Move;
    SetAnimatorSpeed(MoveAnimationSpeed);
}

void EnemyAImanager::LeaveMove() {
    if (NowState != AIState::Move) return;
    EndShot();
}

// Unlike AttackOver, this leaves attackIndex and the "Walking" flag alone.
void EnemyAImanager::EndShot() {
    NowState = AIState::Idle;
    SetAnimatorSpeed(IdleAnimationSpeed);
    AttackTime = 0;
}
