#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "enemies/EnemyController.h"

// A map obstacle's damageable side: hit points scaled to the map, no buffs. Its footprint is the
// ObstacleInfo on the same object. Destruction with debris, shatter and loot comes with the
// obstacles themselves.
class ObstacleController : public EnemyController {
public:
    float ObstacleHpPercent = 100;
    int ObstacleLootID = 0;
    bool IsInvincible = false;
    engine::Handle<engine::Object> BorderRoot;  // set: a boss obstacle with a corner border
    glm::vec2 BorderVector2{1.0f, 1.0f};

    bool HpCanBeChange() const override { return Hp > 0 && !IsInvincible; }
    bool IsBoss() const { return static_cast<bool>(BorderRoot); }
};
