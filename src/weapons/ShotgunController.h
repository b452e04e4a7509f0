#pragma once
#include "weapons/WeaponController.h"

// The shotgun: a horizontal fan of pellets per shot, densest at its centre, for one ammunition;
// shells loaded since the last shot make the next fan hit heads more often and harder.
class ShotgunController : public WeaponController {
    ENGINE_REFLECTABLE(ShotgunController);

public:
    FireMode _fireMode = FireMode::Shotgun;
    int _bulletsPerVolley = 5;
    float _volleyScatteringAngle = 12;  // full width of the fan in degrees
    float _volleyDensity = 1.9f;        // ratio between neighbouring gaps; 1 spaces them evenly
    int ReloadTimes = 0;                // reload steps since the last shot

    void WeaponStart() override;
    void ReloadFinishDoSth() override;
    void FireProcess(int ChargeStepIndex) override;
    ShotAdjust KindShotAdjust(bool BulletFlag) const override;
    void WeaponInitialize(const WeaponData* weaponData, int index) override;
    void ResetValue() override;
    void ReloadWhenChangeWeaponDoSth() override;
    void FixWeaponBySkill() override;

    // The turn of pellet i (1-based) about the up axis.
    glm::quat VolleyAngleOffset(int i) const;
    // Its angle in degrees: 0 at the centre, -A/2 and +A/2 at the ends.
    float VolleyAngle(int i) const;
};
