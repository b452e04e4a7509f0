/*
 * Grants special bullets when the weapon is switched to or its values are reset, and raises the
 * magazine so that it can hold them. CheckBulletPath spends one special bullet for each true
 * result, and GetDamageFixRatio turns a set bullet flag into extra damage.
 */
#include "weapons/M4Controller.h"

#include <algorithm>
#include <cmath>

#include "combat/WeaponAttInfo.h"
#include "projectiles/ProjectileBase.h"

void M4Controller::ReloadWhenChangeWeaponDoSth() {
    SpecBulletCount = 0;
    const double s2 = SetValue(int(WeaponAtt::SpecValue2));
    const int n = s2 > 0 ? int(std::trunc(std::min(s2, 1.0e9))) : 0;
    if (n <= 0) return;
    SpecBulletCount = n;
    if (ammoNow() >= n) return;
    const int max = ammoMax();
    // With 12 special bullets, a magazine of 30 holding 4 is raised to 12. A magazine of 10 is
    // filled to 10 and the count is cut to 10, so it never exceeds what the magazine takes.
    if (max < n) {
        setAmmoNow(max);
        SpecBulletCount = max;
    } else {
        setAmmoNow(n);
    }
}

void M4Controller::ResetValue() {
    // The base reset runs first, so the top-up works on the values it leaves.
    WeaponController::ResetValue();
    ReloadWhenChangeWeaponDoSth();
}

bool M4Controller::CheckBulletPath() {
    // A true result uses up a bullet, so this must be asked once per bullet.
    if (SetValue(int(WeaponAtt::SpecValue2)) <= 0 || SpecBulletCount <= 0) return false;
    SpecBulletCount -= 1;
    return true;
}

void M4Controller::GetDamageFixRatio(engine::Object* /*OBJ*/, bool BulletFlag) {
    DamageFixRatio = 1;
    const double s3 = SetValue(int(WeaponAtt::SpecValue3));
    // A SpecValue3 of 50 gives 1.5; the ratio is set back to 1 above so that a bonus does not
    // carry over.
    if (BulletFlag && s3 > 0) DamageFixRatio = float(1 + s3 / 100);
}

ShotAdjust M4Controller::KindShotAdjust(bool /*BulletFlag*/) const {
    return {};
}

REGISTER_COMPONENT(M4Controller, FIELD(muzzlePoint), FIELD(initialSpeed), FIELD(projectileLifeTime),
                   FIELD(defaultBurstInterval), FIELD(clickBurstInterval), FIELD(burstLength),
                   FIELD(scatteringAngle), FIELD(scatteringAngleAdd), FIELD(scatteringAngleHalfAddChances),
                   FIELD(FireCountMax), FIELD(scatteringYCoe), FIELD(aimingHighAngle),
                   FIELD(gaussianDistribution), FIELD(maxHitEffects), FIELD(isEfxRespective),
                   FIELD(FireStepDefault), FIELD(FireStepMax), FIELD(ClearFireStepTimeMax),
                   FIELD(minHitInterval));
