#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

// Poses an animated hero display figure (weapon, firing, look angles) and starts its animator
// AnimatorDelay seconds late, so figures side by side move out of step.
class SetAnimator_Hero_Test : public engine::Behaviour {
public:
    int WeaponType = 1;
    bool IsAttack = true;
    bool FullAttack = true;
    float Head_Horizontal_f = -0.7f;
    float Body_Horizontal_f = 0.3f;
    engine::Handle<engine::Animator> animator;
    float AnimatorDelay = 0;

    engine::Routine AnimatorActiveDelay();

protected:
    void Start() override;
};
