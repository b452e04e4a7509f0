#pragma once
#include "enemies/EnemyAImanager_BattleDrone_General.h"

// A bomb drone: after a grace time it blows itself up wherever it has idled for its attack time,
// and shot down it blows up where it falls.
class EnemyAImanager_BattleDrone_Bomb : public EnemyAImanager_BattleDrone_General {
public:
    float DelayTime = 1;  // seconds after spawn before the attack timer runs

    void AIUpdate() override;
    void Die() override;
};
