#pragma once
#include "enemies/EnemyMoveManager.h"

// A mover for enemies that stop at their attack range; it moves exactly like the base mover.
class EnemyMoveManager_AttackRange : public EnemyMoveManager {
public:
    void Init(EnemyController* e) override { EnemyMoveManager::Init(e); }
};
