/*
 * Decides by a random roll whether the turret throws its special grenade and raises that grenade's
 * damage. The roll's result comes back to GetDamageFixRatio as BulletFlag, so the bonus goes to
 * the same grenade that won the roll.
 */
#include "weapons/HandGrenadeController_Turret.h"

#include "combat/WeaponAtt.h"
#include "data/WeaponData.h"
#include "engine/core/Random.h"
#include "weapons/WeaponController_Turret.h"

bool HandGrenadeController_Turret::SpecialRoll(const HandGrenadeController& weapon, int T, double s1) {
    // No random number is drawn for missing weapon data, another turret id or a chance of zero or
    // less.
    if (weapon.weaponDataNow == nullptr || weapon.weaponDataNow->m_ID != T || s1 <= 0) return false;
    // With s1 at 25, a roll of 24 is special and a roll of 25 is not.
    return s1 > engine::Random::Range(0, 100);
}

bool HandGrenadeController_Turret::CheckBulletPath() {
    return SpecialRoll(*this, 10101, SetValue(int(WeaponAtt::SpecValue1)));
}

void HandGrenadeController_Turret::GetDamageFixRatio(engine::Object* /*OBJ*/, bool BulletFlag) {
    DamageFixRatio = 1;
    if (!turretshot::ApplyDamageFactor(*this)) return;
    const double s2 = SetValue(int(WeaponAtt::SpecValue2));
    // With SpecValue2 at 50, a special grenade has the turret's ratio multiplied by 1.5.
    if (BulletFlag && WeaponID() == 10101 && s2 > 0) DamageFixRatio *= float(1 + s2 / 100);
}

ShotAdjust HandGrenadeController_Turret::KindShotAdjust(bool /*BulletFlag*/) const {
    ShotAdjust a;
    turretshot::AddCritStep(*this, a);
    return a;
}

REGISTER_COMPONENT(HandGrenadeController_Turret, FIELD(muzzlePoint), FIELD(initialSpeed),
                   FIELD(projectileLifeTime), FIELD(defaultBurstInterval), FIELD(clickBurstInterval),
                   FIELD(burstLength), FIELD(maxHitEffects), FIELD(minHitInterval), FIELD(hideObj),
                   FIELD(timeOfHide), FIELD(fuzeTime), FIELD(radiusOfBlast), FIELD(SpeedLimitVector2));
