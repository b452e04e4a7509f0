/*
 * Lets a soldier's animation follow his movement. After each base move the current speed selects a
 * gait and a target posture, and the four posture values creep towards it from frame to frame,
 * reaching the animator only while they change.
 */
#include "enemies/HumanMoveManager.h"

#include <algorithm>

#include "enemies/EnemyAImanager.h"
#include "enemies/EnemyController.h"
#include "engine/core/Time.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(HumanMoveManager, FIELD(CanSwim), FIELD(SwimYfix), FIELD(PoseChangeSpeedRatio),
                   FIELD(SpeedWalkToRun));

void HumanMoveManager::Init(EnemyController* e) {
    EnemyMoveManager::Init(e);
    // Fetched before the two setters below, which send nothing without an animator.
    enemyAnimator = e->gameObject()->GetComponent<engine::Animator>();
    const EnemyAImanager* ai = e->enemyAImanager.Get();
    SetWeaponType(ai ? ai->MoveType : 0);
    SetAnimatorValue();
}

void HumanMoveManager::MoveUpdate() {
    EnemyMoveManager::MoveUpdate();
    SetAnimatorValue();
}

void HumanMoveManager::SetWeaponType(int k) {
    if (enemyAnimator) enemyAnimator->SetInteger("WeaponType_int", k);
}

void HumanMoveManager::SetAnimatorValue() {
    const float s = MoveSpeed();
    engine::Animator* a = enemyAnimator.Get();
    // With the default threshold of 1.5, a speed of 2 gives 0.6, a speed of 1 gives 0.3 and
    // standing gives 0.
    if (a) a->SetFloat("Speed_f", s >= SpeedWalkToRun ? 0.6f : s > 0 ? 0.3f : 0.0f);
    const EnemyController* owner = enemyController.Get();
    // Type 1 uses the handgun postures throughout, type 10 runs with the rifle posture but stands
    // with the handgun one, and the rest, including a missing AI manager, use the rifle pair.
    const int type = owner && owner->enemyAImanager ? owner->enemyAImanager->MoveType : 0;
    const std::array<float, 5>* P;
    if (type == 1)
        P = s != 0 ? &Handgun_Run_f : &Handgun_Idle_f;
    else if (type == 10)
        P = s > 0 ? &Rifle_Run_f : &Handgun_Idle_f;
    else
        P = s != 0 ? &Rifle_Run_f : &Rifle_Idle_f;
    float* held[4] = {&Head_Horizontal_f, &Head_Vertical_f, &Body_Vertical_f, &Body_Horizontal_f};
    const char* names[4] = {"Head_Horizontal_f", "Head_Vertical_f", "Body_Vertical_f", "Body_Horizontal_f"};
    const float step = engine::Time::deltaTime() * PoseChangeSpeedRatio;
    // One index picks the held value, the parameter name and the posture entry, so all three must
    // keep the same order.
    for (int i = 0; i < 4; ++i) {
        float& v = *held[i];
        const float target = (*P)[size_t(i)];
        // The exact comparison works because min and max below end on the target itself. At a
        // ratio of 1, going from 0 to -0.5 takes half a second.
        if (v == target) continue;
        if (target > v)
            v = std::min(target, v + step);
        else
            v = std::max(target, v - step);
        if (a) a->SetFloat(names[i], v);
    }
}
