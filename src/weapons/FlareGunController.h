#pragma once
#include "weapons/WeaponController.h"

// The flare gun: every pull fires one exploding flare with the gun's fuze and blast radius
// (weapon 10 widens the blast by its skill).
class FlareGunController : public WeaponController {
    ENGINE_REFLECTABLE(FlareGunController);

public:
    float fuzeTime = 0;
    float radiusOfBlast = 1.5f;

    bool BulletInitialize(const glm::vec3& volleyPosOffset, const glm::quat& volleyAngleOffset,
                          int ChargeStepIndex) override;
};
