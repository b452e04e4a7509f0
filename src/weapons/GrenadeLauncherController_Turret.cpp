/*
 * Rolls which grenade turret 10801 launches next and scales the damage of this turret's shots.
 * CheckBulletPath leaves the rolled step in ChargeStepIndex_Temp, and ProjectileInitFinish later
 * copies it into the launched object, so the roll has to come before that grenade is finished.
 */
#include "weapons/GrenadeLauncherController_Turret.h"

#include "combat/WeaponAtt.h"
#include "data/WeaponData.h"
#include "engine/core/Random.h"
#include "projectiles/ProjectileBase.h"
#include "weapons/WeaponController_Turret.h"

bool GrenadeLauncherController_Turret::CheckBulletPath() {
    // The base check runs for every weapon id, even when the roll below settles the result.
    const bool ok = WeaponController::CheckBulletPath();
    if (WeaponID() != 10801) return ok;
    const int r = engine::Random::Range(0, 100);
    // A roll of 9 gives step 2 and returns true whatever the base said; a roll of 10 gives step 1
    // and returns the base result.
    ChargeStepIndex_Temp = r < 10 ? 2 : 1;
    return r < 10 || ok;
}

void GrenadeLauncherController_Turret::GetDamageFixRatio(engine::Object* /*OBJ*/, bool /*BulletFlag*/) {
    // Starting from 1 on each call keeps bonuses from piling up over shots. With SpecValue2 at 50,
    // turret 10801 multiplies the ratio by 1.5.
    DamageFixRatio = 1;
    if (!turretshot::ApplyDamageFactor(*this)) return;
    const double s2 = SetValue(int(WeaponAtt::SpecValue2));
    if (WeaponID() == 10801 && s2 > 0) DamageFixRatio *= float(1 + s2 / 100);
}

ShotAdjust GrenadeLauncherController_Turret::KindShotAdjust(bool /*BulletFlag*/) const {
    ShotAdjust a;
    turretshot::AddCritStep(*this, a);
    return a;
}

void GrenadeLauncherController_Turret::ProjectileInitFinish(engine::Object* OBJ, bool /*BulletFlag*/) {
    if (!OBJ) return;
    if (auto* shot = OBJ->GetComponent<ProjectileBase>()) shot->ChargeStepIndex = ChargeStepIndex_Temp;
}

REGISTER_COMPONENT(GrenadeLauncherController_Turret, FIELD(muzzlePoint), FIELD(initialSpeed),
                   FIELD(projectileLifeTime), FIELD(defaultBurstInterval), FIELD(clickBurstInterval),
                   FIELD(burstLength), FIELD(scatteringAngle), FIELD(scatteringAngleAdd), FIELD(FireCountMax),
                   FIELD(maxHitEffects), FIELD(minHitInterval), FIELD(straightFlightDistance),
                   FIELD(fuzeTime), FIELD(radiusOfBlast), FIELD(initialAngularVelocity));
