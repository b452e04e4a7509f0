#pragma once
#include "enemies/ObstacleController.h"

namespace engine {
class Animator;
}

// An obstacle that, destroyed in a staged battle, opens a short-lived portal on its root cell and
// sends an enemy group out of it.
class ObstacleController_Quest : public ObstacleController {
public:
    engine::Handle<engine::Animator> IconAnimation;  // triggers "Show" and "Hide"
    engine::Handle<engine::Object> LightEffect;
    int EnemyGroupID = 0;  // the group sent out
    int GateID = 9100002;  // enemy row of the portal template

    void ObstacleInit() override;
    void Die() override;
};
