#pragma once
#include <glm/glm.hpp>

#include "weapons/WeaponController.h"

// The hero's grenade launchers: every pull launches a bouncing grenade flat along the ground
// towards the aimed point. Launcher skills add side grenades (39), bursts of two or three grenades
// for one round (the hero's 29 and 30), a charge mode (32) and a bigger charged blast (32).
class GrenadeLauncherController : public WeaponController {
    ENGINE_REFLECTABLE(GrenadeLauncherController);

public:
    int burstLength_GrenadeLauncher = 1;
    float straightFlightDistance = 15;
    float fuzeTime = 0;
    float radiusOfBlast = 5;
    glm::vec3 initialVelocity{0.f};
    glm::vec3 initialAngularVelocity{0.f};

    ShootingMode _ShootingMode() const override;
    int _burstLength() const override { return burstLength_GrenadeLauncher; }
    void FireProcess(int ChargeStepIndex) override;
    // Only the blast step below: the driver's own kind changes are for other weapons.
    ShotAdjust KindShotAdjust(bool BulletFlag) const override;

    // Sets up one grenade turned q degrees of yaw from the aim.
    void GrenadeInitialize(int ChargeStepIndex, float q);
    // After the grenade's initialisation: weapon 32's charged grenade gets its bigger blast.
    virtual void ProjectileInitFinish(engine::Object* OBJ, bool BulletFlag);

private:
    void LauncherFlash(int ChargeStepIndex);
};
