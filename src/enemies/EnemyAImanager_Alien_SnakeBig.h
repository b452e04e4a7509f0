#pragma once
#include "enemies/EnemyAImanager_Alien_General.h"

// A big snake that leaves an enemy group behind on every few cells it enters from a given row on.
class EnemyAImanager_Alien_SnakeBig : public EnemyAImanager_Alien_General {
public:
    int PosCount = 5;  // counted cells left until the next spawn

    void Init(EnemyController* EController, float TableAttackTime) override;
    void ArriveNewPos() override;
};
