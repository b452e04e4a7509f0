#pragma once
#include "weapons/WeaponController.h"

// The sniper rifle: one aimed shot per press. A press before 0.3 of the aim time is refused, an
// earlier shot scatters by 10 to 13.5 degrees, a fully aimed one is exact. Grounded enemies are
// shot level. Weapon 36 fires special bullets when fully aimed and gets a bonus after a kill.
class SniperRifleController : public WeaponController {
    ENGINE_REFLECTABLE(SniperRifleController);

public:
    float DamgeAddByKill = 0;  // percent, for the next shot of weapon 36; its bullets set it
    float AimTimeMax = 1.6f;   // seconds before skills
    // Aim time still missing when the last press was allowed; 0 means fully aimed.
    mutable float TimeBeforFireInterval_Sniper = 0;

    // The aim time in force; never below 0.1 s for the hero.
    float _AimTimeMax() const;
    // The aim time has run since the last shot.
    bool AimOver() const;

    float _defaultBurstInterval() const override { return 999; }
    float _scatteringAngle() const override;
    void WeaponUpdate() override;
    bool ClickCanFire() const override;
    bool CheckBulletPath() override;
    void GetDamageFixRatio(engine::Object* OBJ, bool BulletFlag) override;
    ShotAdjust KindShotAdjust(bool BulletFlag) const override;
    using WeaponController::SetTargetingRotation;
    void SetTargetingRotation() override;
    void ResetValue() override;
    void ReloadWhenChangeWeaponDoSth() override;
};
