#pragma once
#include <array>

#include "enemies/EnemyMoveManager.h"
#include "engine/anim/Animator.h"

// A soldier's mover: it also drives the animator's gait and the posture floats of head and body,
// easing them towards the posture of the weapon held and whether it runs.
class HumanMoveManager : public EnemyMoveManager {
public:
    std::array<float, 5> Rifle_Run_f{-0.5f, 0.1f, -0.2f, 0.3f, 0};
    std::array<float, 5> Rifle_Idle_f{-0.6f, 0, -0.4f, 0.3f, 0};
    std::array<float, 5> Handgun_Run_f{0, 0.4f, -0.4f, 0, 0};
    std::array<float, 5> Handgun_Idle_f{0, 0, -0.3f, -0.3f, 0};
    engine::Handle<engine::Animator> enemyAnimator;
    float Head_Horizontal_f = 0;
    float Head_Vertical_f = 0;
    float Body_Vertical_f = 0;
    float Body_Horizontal_f = 0;
    float PoseChangeSpeedRatio = 1;
    float SpeedWalkToRun = 1.5f;

    void Init(EnemyController* e) override;
    void MoveUpdate() override;
    void SetWeaponType(int k);
    void SetAnimatorValue();
};
