#pragma once
#include "enemies/EnemyAImanager_Alien_General.h"

// An alien behind a force field: every damage event, whatever its size, takes one hit point, and
// its hit points are the row's count of hits.
class EnemyAImanager_Alien_ATZone : public EnemyAImanager_Alien_General {
public:
    void Init(EnemyController* EController, float TableAttackTime) override;
    void Die() override;
    double CheckDamage(double Damage, DamageType damageType) override;
};
