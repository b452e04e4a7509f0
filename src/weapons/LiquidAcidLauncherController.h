#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "weapons/WeaponController.h"

class EnemyController;

// The acid launcher: each shot is a sticking acid charge with a little speed and direction
// jitter, and by its skills one or two extra charges at the nearest further enemies, which cost
// no ammunition.
class LiquidAcidLauncherController : public WeaponController {
    ENGINE_REFLECTABLE(LiquidAcidLauncherController);

public:
    float straightFlightDistance = 15;
    float fuzeTime = 0;
    float radiusOfBlast = 5;
    float Bullet_RandSpeedRatio = 0.1f;      // the speed is scaled by a draw in [1 - r, 1 + r]
    float Bullet_RandRotationRatio = 3;      // degrees of a turn about the up axis, drawn in [-r, r]
    glm::vec3 initialVelocity{0.0f};         // worked out for the current charge
    glm::vec3 initialAngularVelocity{0.0f};  // the spin every charge takes

    bool BulletInitialize(const glm::vec3& volleyPosOffset, const glm::quat& volleyAngleOffset,
                          int ChargeStepIndex) override;
    void InitOnce(const glm::quat& rotation, int ChargeStepIndex);
    // The enemies extra charges may go to: the hero's further targets.
    virtual std::vector<engine::Handle<EnemyController>> GetEnemyTargetList();
};
