#pragma once
#include "enemies/EnemyMoveManager.h"

// A bomber's mover: on row 0 it stops in its own lane and takes no attack slot.
class EnemyMoveManager_Bomb : public EnemyMoveManager {
public:
    void CheckArriveAttackPos() override {
        if (NowPos && NowPos->y == 0) ArriveAttackPos = true;
    }
};
