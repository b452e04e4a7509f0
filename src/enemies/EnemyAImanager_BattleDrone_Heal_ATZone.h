#pragma once
#include "enemies/EnemyAImanager_BattleDrone_Heal.h"

// A healing drone behind a force field: each hit takes one hit point.
class EnemyAImanager_BattleDrone_Heal_ATZone : public EnemyAImanager_BattleDrone_Heal {
public:
    void Init(EnemyController* EController, float TableAttackTime) override;
    void Die() override;
    double CheckDamage(double Damage, DamageType damageType) override;
};
