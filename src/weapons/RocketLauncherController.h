#pragma once
#include <glm/vec3.hpp>

#include "weapons/WeaponController.h"

// The rocket launcher: rockets flying flat at the target, one ammunition per burst spent with its
// last rocket, and for weapon 35 a salvo of its skill's number of rockets, each worth its skill's
// percentage of a rocket.
class RocketLauncherController : public WeaponController {
    ENGINE_REFLECTABLE(RocketLauncherController);

public:
    float fuzeTime = 0;
    float accRate = 0;
    float radiusOfFuze = 0;
    float radiusOfBlast = 5;
    glm::vec3 initialVelocity{0.0f};  // worked out for the current rocket

    static constexpr int SalvoWeaponID = 35;

    void FireProcess(int ChargeStepIndex) override;
    void GetDamageFixRatio(engine::Object* OBJ, bool BulletFlag) override;
    void FixWeaponBySkill() override;

    void RocketInitialize(int ChargeStepIndex);
};
