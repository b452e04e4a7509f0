#pragma once
#include "enemies/HumanMoveManager.h"

// A soldier bomber: on row 0 it stops in its own lane and takes no attack slot.
class HumanBombMoveManager : public HumanMoveManager {
public:
    void CheckArriveAttackPos() override {
        if (NowPos && NowPos->y == 0) ArriveAttackPos = true;
    }
};
