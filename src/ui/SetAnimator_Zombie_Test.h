#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

// Poses an animated enemy display figure (walking, action) and starts its animator
// AnimatorDelay seconds late, so figures side by side move out of step.
class SetAnimator_Zombie_Test : public engine::Behaviour {
public:
    bool Walking = true;  // the figure always walks, whatever this says
    int ActionType = 1;
    int AttackType = 0;
    engine::Handle<engine::Animator> animator;
    float AnimatorDelay = 0;

    engine::Routine AnimatorActiveDelay();

protected:
    void Start() override;
};
