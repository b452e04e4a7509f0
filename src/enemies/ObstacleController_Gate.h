#pragma once
#include <glm/vec2.hpp>

#include "enemies/ObstacleController.h"

class Portal;
namespace engine {
class Animator;
}

// An obstacle that keeps an enemy portal open at a grid cell while it stands; the portal sends
// out an enemy group at intervals. Gates on one cell share one portal, which closes with the last.
class ObstacleController_Gate : public ObstacleController {
public:
    int GateID = 9100002;  // enemy row of the portal template
    glm::vec2 GatePos{0.0f};
    float CreatEnemyMin = 3;
    float CreatEnemyMax = 5;
    int CreatEnemyGroupID = 1001301;
    float CreatEnemyHpFix = 100;
    float CreatEnemyAttackFix = 100;
    float CreatEnemyDelayTime = 2;
    engine::Handle<Portal> portal;
    engine::Handle<engine::Animator> IconAnimation;  // triggers "Show" and "Hide"
    engine::Handle<engine::Object> LightEffect;

    void ObstacleInit() override;
    void Die() override;
    // The open portal standing exactly on GatePos; none when there is none.
    Portal* CheckPortal() const;
};
