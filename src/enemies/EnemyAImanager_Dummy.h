#pragma once
#include <glm/vec3.hpp>

#include "enemies/EnemyAImanager.h"

// A practice dummy: it pops up to 110 % of its size, settles at its own size, and then only
// stands. It never moves, aims, attacks or fires.
class EnemyAImanager_Dummy : public EnemyAImanager {
public:
    float StepTime1 = 0.3f;
    float StepTime2 = 0.1f;
    int Step = 1;
    float NowStepTime = 0;
    glm::vec3 ScaleBase{1.0f};
    glm::vec3 ScaleTarget{1.0f};

    void Init(EnemyController* EController, float TableAttackTime) override;
    void AIUpdate() override;
    void SetTarget() override {}
    void TracingTarget() override {}
    void MoveStart() override {}
    void MoveOver() override {}
    void AttackOver() override {}
    void AttackStart() override {}
    void AttackHitTarget(float) override {}
    void Die() override;
    void EnemyWeaponFire() override {}
    void CheckMove() override {}
};
