#pragma once
#include "weapons/WeaponController.h"

// The road-block gun's driver: shots inside a volley come closer together once the automatic-gun
// speed-up passes 2, by at most a third.
class WeaponController_AutoGun : public WeaponController {
public:
    float _fireInterval() const override;
};
