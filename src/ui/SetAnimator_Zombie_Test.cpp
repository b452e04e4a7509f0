/*
 * Writes the pose into the animator once, then keeps the animator off until a coroutine has waited
 * out the delay.
 */
#include "ui/SetAnimator_Zombie_Test.h"

#include "engine/core/Object.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(SetAnimator_Zombie_Test, FIELD(Walking), FIELD(ActionType), FIELD(AttackType),
                   FIELD(AnimatorDelay));

void SetAnimator_Zombie_Test::Start() {
    animator = gameObject()->GetComponent<engine::Animator>();
    if (!animator) return;
    animator->SetBool("Walking", true);
    animator->SetInteger("ActionType", ActionType);
    animator->setEnabled(false);
    StartCoroutine(AnimatorActiveDelay());
}

engine::Routine SetAnimator_Zombie_Test::AnimatorActiveDelay() {
    co_await engine::WaitForSeconds{AnimatorDelay};
    // The handle is tested again because the animator may have gone during the wait.
    if (animator) animator->setEnabled(true);
}
