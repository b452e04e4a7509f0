#pragma once
#include "enemies/EnemyAImanager_Alien_General.h"

// A snake egg: it never moves or attacks, and hatches into an enemy group when its time is up.
class EnemyAImanager_Alien_Snake_Egg : public EnemyAImanager_Alien_General {
public:
    float HatchTime = 8;  // seconds until hatching

    void Init(EnemyController* EController, float TableAttackTime) override;
    void AIUpdate() override;
};
