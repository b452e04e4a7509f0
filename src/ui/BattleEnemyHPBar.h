#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

class EnemyController;

// A pooled floating health bar bound to one damageable object. It keeps the binding and draws
// nothing.
class BattleEnemyHPBar : public engine::Behaviour {
public:
    static constexpr const char* Path = "UI/UIPrefab/Battle/BattleUI/EnemyHpBar";

    engine::Handle<EnemyController> enemyController;

    void Init(EnemyController* e) { enemyController = e; }
};
