#pragma once
#include <glm/gtc/quaternion.hpp>

#include "weapons/WeaponController.h"

// The beam cannon: every shot is a beam laid level towards the hero's target, or along the hero's
// aim direction, whoever holds the cannon. Weapon 28 may turn a step-1 shot into a step-2 shot.
class BeamCannonController : public WeaponController {
    ENGINE_REFLECTABLE(BeamCannonController);

public:
    void FireProcess(int ChargeStepIndex) override;
    void EmitMuzzleFlash(int ChargeStepIndex) override;
    using WeaponController::SetTargetingRotation;
    void SetTargetingRotation() override;

    void BeamInitialize(int ChargeStepIndex);

private:
    // Looking at the hero's target's aim point at the height of `from`, else the hero's aim
    // direction; identity without either.
    glm::quat HeroAimRotation(const glm::vec3& from) const;
};
