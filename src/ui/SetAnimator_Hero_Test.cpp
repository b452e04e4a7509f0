/*
 * Writes the pose into the animator once, switches the animator off, and lets a coroutine switch
 * it on again after the delay.
 */
#include "ui/SetAnimator_Hero_Test.h"

#include "engine/core/Object.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(SetAnimator_Hero_Test, FIELD(WeaponType), FIELD(IsAttack), FIELD(FullAttack),
                   FIELD(Head_Horizontal_f), FIELD(Body_Horizontal_f), FIELD(AnimatorDelay));

void SetAnimator_Hero_Test::Start() {
    animator = gameObject()->GetComponent<engine::Animator>();
    if (!animator) return;
    animator->SetBool("FullAuto_b", FullAttack);
    animator->SetBool("Shoot_b", IsAttack);
    animator->SetInteger("WeaponType_int", WeaponType);
    animator->SetFloat("Head_Horizontal_f", Head_Horizontal_f);
    animator->SetFloat("Body_Horizontal_f", Body_Horizontal_f);
    // The parameters are set first, so they are in place when the coroutine enables it.
    animator->setEnabled(false);
    StartCoroutine(AnimatorActiveDelay());
}

engine::Routine SetAnimator_Hero_Test::AnimatorActiveDelay() {
    co_await engine::WaitForSeconds{AnimatorDelay};
    // Tested again, since the animator may have gone during the wait.
    if (animator) animator->setEnabled(true);
}
