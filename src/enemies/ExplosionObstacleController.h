#pragma once
#include "enemies/ObstacleController.h"

// An obstacle that does not break: destroyed, it arms the enemy bomb it carries and leaves the
// rest to the bomb.
class ExplosionObstacleController : public ObstacleController {
public:
    float radiusOfBlast = 3.5f;

    void Die() override;
};
