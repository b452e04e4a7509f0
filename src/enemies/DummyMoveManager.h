#pragma once
#include "enemies/EnemyMoveManager.h"

// A mover that never moves: the enemy stays where the battle placed it.
class DummyMoveManager : public EnemyMoveManager {
protected:
    void Update() override {}
};
