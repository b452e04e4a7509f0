#pragma once
#include "enemies/EnemyAImanager_Alien_General.h"

// A tentacle creature that never attacks: idling at its attack row it buffs every other living
// enemy in waves.
class EnemyAImanager_Alien_Tentacles : public EnemyAImanager_Alien_General {
public:
    float AddBuffTimeMax = 0.5f;  // seconds between two waves
    float addBuffTime = 0;
    int BuffID = 0;  // 0 or less gives none

    void AIUpdate() override;
};
