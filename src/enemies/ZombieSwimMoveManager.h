#pragma once
#include <string>

#include "enemies/EnemyMoveManager.h"
#include "engine/core/Object.h"

// A swimmer: it wears a float ring and crosses water cells below the surface.
class ZombieSwimMoveManager : public EnemyMoveManager {
public:
    std::string FloatRingPath = "EnemyPrefab/EnemyEquip/FloatRing";
    engine::Handle<engine::Object> FloatRingObj;

    void Init(EnemyController* e) override;
};
