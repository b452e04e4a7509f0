#pragma once
#include "projectiles/ProjectileBase.h"
#include "weapons/WeaponController.h"

// The two steps every turret gun adds to its shots: the turret damage factor (the level row's
// attack percent, the radar bonus and the map's turret fix) and the radars' critical bonuses.
// The turret variants of other weapon kinds call them from their own overrides.
namespace turretshot {
// DamageFixRatio x (row attack / 100 x (radar bonus + 100) / 100 x map fix), the row being the
// turret's current level; false, the factor kept, without a trigger on the weapon's object or
// without that row.
bool ApplyDamageFactor(WeaponController& weapon);
// The trigger's CritAdd onto the shot's Crit_Rate and CritDamageAdd onto its Crit_Damage.
void AddCritStep(const WeaponController& weapon, ShotAdjust& adjust);
}  // namespace turretshot

// The plain turret gun: the driver with the turret damage factor and the turret critical step.
class WeaponController_Turret : public WeaponController {
public:
    void GetDamageFixRatio(engine::Object* OBJ, bool BulletFlag) override;
    // Only the critical step: the driver's own kind changes do not apply to turret guns.
    ShotAdjust KindShotAdjust(bool BulletFlag) const override;
};
