#pragma once
#include "enemies/EnemyAImanager_Alien_General.h"

// A jumping alien that walks once hit: the hit tells the mover, and the first frame the mover
// walks the animation and base speed switch over, once.
class EnemyAImanager_Alien_Magantee : public EnemyAImanager_Alien_General {
public:
    int MoveType_BeAttck = -1;     // "MoveType" once walking; 0 or less: no switch
    float MoveSpeed_BeAttck = -1;  // base move speed once walking; negative: kept

    void AIUpdate() override;
    double CheckDamage(double Damage, DamageType damageType) override;
};
