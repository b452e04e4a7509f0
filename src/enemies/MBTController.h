#pragma once
#include "enemies/EnemyController.h"

// The tank enemy: its loot appears one unit above its aim point.
class MBTController : public EnemyController {
public:
    LootEnemySource GetLootSource() const override {
        LootEnemySource source = EnemyController::GetLootSource();
        source.isTank = true;
        return source;
    }
};
