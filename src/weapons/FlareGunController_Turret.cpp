/*
 * Changes only the damage side of the flare gun, while aiming, spawning and blast stay inherited.
 * The inherited BulletInitialize calls both overrides for each flare.
 */
#include "weapons/FlareGunController_Turret.h"

#include "combat/WeaponAtt.h"
#include "projectiles/ProjectileBase.h"
#include "weapons/WeaponController_Turret.h"

void FlareGunController_Turret::GetDamageFixRatio(engine::Object* /*OBJ*/, bool /*BulletFlag*/) {
    // Starting again from 1 keeps the multiplication below from compounding over successive shots.
    DamageFixRatio = 1;
    if (!turretshot::ApplyDamageFactor(*this)) return;
    const double s1 = SetValue(int(WeaponAtt::SpecValue1));
    // The skill is a percentage on top of the turret factor: if that left 1.2, a SpecValue1 of 25
    // gives 1.5.
    if (WeaponID() == 10401 && s1 > 0) DamageFixRatio *= float(1 + s1 / 100);
}

ShotAdjust FlareGunController_Turret::KindShotAdjust(bool /*BulletFlag*/) const {
    ShotAdjust a;
    turretshot::AddCritStep(*this, a);
    return a;
}

REGISTER_COMPONENT(FlareGunController_Turret, FIELD(muzzlePoint), FIELD(initialSpeed),
                   FIELD(projectileLifeTime), FIELD(defaultBurstInterval), FIELD(clickBurstInterval),
                   FIELD(burstLength), FIELD(scatteringAngle), FIELD(scatteringAngleAdd), FIELD(FireCountMax),
                   FIELD(scatteringYCoe), FIELD(aimingHighAngle), FIELD(gaussianDistribution),
                   FIELD(maxHitEffects), FIELD(minHitInterval), FIELD(fuzeTime), FIELD(radiusOfBlast));
