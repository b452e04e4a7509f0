/*
 * Times a serpent's attacks and picks the animation for each. AIUpdate counts AttackTime only
 * while idle at the attack position, AttackStart sets off the trigger from GetAttackTrigger, and
 * AttackOver returns to Idle and advances the counters. Those counters decide the next trigger and
 * the start of the rage, which in turn shortens the interval and speeds up the animations.
 * ClearManager puts counters, claw side and rage back to their starting values.
 */
#include "enemies/EnemyAImanager_Serpent.h"

#include "enemies/EnemyController.h"
#include "enemies/EnemyMoveManager.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(EnemyAImanager_Serpent, FIELD(AttackTypeList), FIELD(AttackDamagePercentList),
                   FIELD(serpentType), FIELD(rageStepMax), FIELD(attackStepMax));

void EnemyAImanager_Serpent::Init(EnemyController* EController, float TableAttackTime) {
    BindAnimator(EController);
    NowState = AIState::Idle;
    SetAnimatorSpeed(IdleAnimationSpeed);
    enemyController = EController;
    AttackTimeMax = TableAttackTime * engine::Random::Range(0.95f, 1.05f);
}

void EnemyAImanager_Serpent::ClearManager() {
    NowState = AIState::Idle;
    if (animator) animator->SetBool("Moving", false);
    SetAnimatorSpeed(IdleAnimationSpeed);
    rageStep = 0;
    isInRage = false;
    attackStep = 0;
    isLeft = true;
}

void EnemyAImanager_Serpent::AIUpdate() {
    if (NowState != AIState::Idle) return;
    const float dt = engine::Time::deltaTime();
    EnemyController* owner = enemyController.Get();
    const EnemyMoveManager* mover = owner ? owner->enemyMoveManager.Get() : nullptr;
    if (mover && mover->isArrivedAttackPos()) {
        // The speed buffs change the animation, not the interval.
        AttackTime += dt;
        if (AttackTime >= GetAttackTimeMax()) {
            AttackStart();
            AttackTime = 0;
        }
    }
    // AttackStart may just have changed the state, and a move check in the same step could then
    // start a move over the attack.
    if (NowState != AIState::Idle) return;
    CheckMoveTime -= dt;
    if (CheckMoveTime <= 0) {
        CheckMoveTime = 1;
        // Goes through the manager the owner holds, so that one decides about the move.
        if (owner && owner->enemyAImanager) owner->enemyAImanager->CheckMove();
    }
}

void EnemyAImanager_Serpent::MoveStart() {
    if (NowState == AIState::Move) return;
    NowState = AIState::Move;
    SetAnimatorSpeed(MoveAnimationSpeed * GetAnimatorSpeedMultiplier());
    if (animator) {
        animator->SetBool("Moving", true);
        animator->SetInteger("MovingType", isInRage ? 1 : 0);
    }
}

void EnemyAImanager_Serpent::MoveOver() {
    // Only a real move may end here, since the lines below would otherwise break off an attack and
    // clear its timer.
    if (NowState != AIState::Move) return;
    NowState = AIState::Idle;
    SetAnimatorSpeed(IdleAnimationSpeed);
    if (animator) animator->SetBool("Moving", false);
    AttackTime = 0;
}

void EnemyAImanager_Serpent::AttackStart() {
    if (!enemyController || enemyController->IsDead()) return;
    NowState = AIState::Attack;
    SetAnimatorSpeed(AttackAnimationSpeed * GetAnimatorSpeedMultiplier());
    // Fetched even without an animator, because the call also advances the claw side and the bite
    // count.
    const std::string trigger = GetAttackTrigger();
    if (animator) animator->SetTrigger(trigger);
}

void EnemyAImanager_Serpent::AttackOver() {
    NowState = AIState::Idle;
    SetAnimatorSpeed(IdleAnimationSpeed);
    if (animator) animator->SetBool("Moving", false);
    AttackTime = 0;
    // The count fills first and the rage comes one attack later: with rageStepMax at 5, attacks
    // one to five raise rageStep to 5 and the sixth sets isInRage.
    if (rageStep < rageStepMax)
        ++rageStep;
    else if (!isInRage)
        isInRage = true;
    ++attackStep;
}

float EnemyAImanager_Serpent::GetAttackTimeMax() const {
    return isInRage ? AttackTimeMax / 2 : AttackTimeMax;
}

float EnemyAImanager_Serpent::GetAnimatorSpeedMultiplier() const {
    return isInRage ? 2.0f : 1.0f;
}

// Call it once per attack, as a melee call changes the state. A support serpent roars while
// attackStep is 0, so only for its first attack until ClearManager resets the count.
std::string EnemyAImanager_Serpent::GetAttackTrigger() {
    switch (serpentType) {
        case SerpentType::Support:
            return attackStep == 0 ? "Roar" : "Spit_Attack";
        case SerpentType::Range:
            return "Spit_Attack";
        case SerpentType::Melee:
            break;
    }
    // The bite's own AttackOver raises the count to 1 again. With attackStepMax at 4 the first
    // bite is therefore the fifth attack, and later ones follow at every fourth: the ninth, the
    // thirteenth.
    if (attackStep == attackStepMax) {
        attackStep = 0;
        return "Bite_Attack";
    }
    const bool left = isLeft;
    isLeft = !isLeft;
    return left ? "Claw_Attack_Left" : "Claw_Attack_Right";
}

// Fills the count as well, so it matches a rage reached by attacking. The gait is set here for a
// serpent already on the move; the doubled animation speed comes with its next move or attack.
void EnemyAImanager_Serpent::InRage() {
    isInRage = true;
    rageStep = rageStepMax;
    if (animator) animator->SetInteger("MovingType", 1);
}
