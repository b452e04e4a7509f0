#pragma once
#include "enemies/EnemyAImanager.h"

class EnemyWeaponController;

// An enemy that shoots the road block of its lane with its gun, on the base attack timer. Each
// attack fires once and ends after AttackOverDelay; no "Walking" flag is written.
class EnemyAImanager_Weapon : public EnemyAImanager {
public:
    float AttackOverDelay = 1;
    engine::Handle<EnemyWeaponController> enemyWeaponController;

    void Init(EnemyController* EController, float TableAttackTime) override;
    void ClearManager() override;
    void SetTarget() override;
    void MoveStart() override;
    void MoveOver() override;
    void AttackOver() override;
    void AttackStart() override;
    virtual void InitWeaponController(EnemyController* EController);
};
