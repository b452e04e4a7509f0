/*
 * Fires one fan of pellets per shot and turns the reload steps taken beforehand into a bonus for
 * the next shot. The pellet count, angle and density with a leading underscore are the template's
 * values; WeaponStart and FixWeaponBySkill copy them, with the hero's skills worked in, to the
 * base fields that the angle maths reads. ReloadTimes links reloading and firing: reload steps
 * raise it, KindShotAdjust reads it, and a shot, a reset or a weapon change clears it.
 */
#include "weapons/ShotgunController.h"

#include <algorithm>
#include <cmath>

#include "combat/WeaponAttInfo.h"
#include "data/WeaponData.h"
#include "projectiles/ProjectileBase.h"

void ShotgunController::WeaponStart() {
    WeaponController::WeaponStart();
    fireMode = _fireMode;
    volleyDensity = _volleyDensity;
}

void ShotgunController::FixWeaponBySkill() {
    RPM = std::max(WeaponAttInfoNow ? WeaponAttInfoNow->GetRateOfFire() : 0, 1);
    fireInterval = 60.0f / float(RPM);
    if (WeaponOwnerType == OwnerType::Enemy) {
        bulletsPerVolley = _bulletsPerVolley;
        volleyScatteringAngle = _volleyScatteringAngle;
    } else if (IsHero()) {
        const double s1 = SetValue(int(WeaponAtt::SpecValue1));
        const double s2 = SetValue(int(WeaponAtt::SpecValue2));
        // The cap is applied before the cast, so a huge skill value still fits an int.
        bulletsPerVolley = _bulletsPerVolley + (s1 > 0 ? int(std::trunc(std::min(s1, 1.0e6))) : 0);
        // The skill takes a percentage off the width: 12 degrees with s2 = 25 become 12 * 75 / 100
        // = 9.
        volleyScatteringAngle =
            s2 > 0 ? float(_volleyScatteringAngle * (100 - s2) / 100) : _volleyScatteringAngle;
    }
}

void ShotgunController::WeaponInitialize(const WeaponData* weaponData, int index) {
    // The base call binds WeaponAttInfoNow, which the reload time below is read from.
    WeaponController::WeaponInitialize(weaponData, index);
    ReloadDelayTime_ShotGun = 0.5f;
    ShotAfterReloadDelayTime = (WeaponAttInfoNow ? WeaponAttInfoNow->GetReloadTimeMax() : 0.f) - 0.1f;
}

// Measures pellet i's distance k from the middle index c and gives it a share of the half width,
// as a geometric series. With 5 pellets, 12 degrees and density 1.9, c is 3; pellet 4 has k = 1
// and the share (1 - 1.9) / (1 - 3.61) = 0.345, so the fan is about -6, -2.07, 0, 2.07 and 6
// degrees.
float ShotgunController::VolleyAngle(int i) const {
    const float c = float(bulletsPerVolley + 1) / 2;
    const float k = std::abs(float(i) - c);
    // A single pellet also leaves here, before c - 1 = 0 could become a divisor.
    if (k == 0) return 0;
    const float d = volleyDensity;
    const float half = volleyScatteringAngle / 2;
    // With d = 1 the geometric spacing is 0/0; its limit is the even spacing.
    const float share =
        std::abs(d - 1) < 1e-6f ? k / (c - 1) : (1 - std::pow(d, k)) / (1 - std::pow(d, c - 1));
    const float angle = half * share;
    return float(i) < c ? -angle : angle;
}

glm::quat ShotgunController::VolleyAngleOffset(int i) const {
    return glm::angleAxis(glm::radians(VolleyAngle(i)), glm::vec3(0, 1, 0));
}

void ShotgunController::FireProcess(int ChargeStepIndex) {
    for (int i = 1; i <= bulletsPerVolley; ++i)
        BulletInitialize(glm::vec3(0.f), VolleyAngleOffset(i), ChargeStepIndex);
    FireAmmoCost(ChargeStepIndex);
    burstCount += 1;
    EmitMuzzleFlash(ChargeStepIndex);
    if (weaponDataNow && !weaponDataNow->m_OtherSfx2.empty() && weaponDataNow->m_OtherSfx2 != "null")
        PlaySfxByType(weaponDataNow->m_OtherSfx2, false);
    // Cleared only after the loop, so the count still stands while the pellets are made.
    ReloadTimes = 0;
}

ShotAdjust ShotgunController::KindShotAdjust(bool /*BulletFlag*/) const {
    ShotAdjust a;
    const double s3 = SetValue(int(WeaponAtt::SpecValue3));
    const double s4 = SetValue(int(WeaponAtt::SpecValue4));
    // With 3 reload steps, s3 = 10 adds 30 to the head shot rate, and s4 = 20 scales the damage by
    // 0.2 * 3 + 1 = 1.6. Without a reload step the two come to 0 and 1, which change nothing.
    if (s3 > 0) a.AttAdds.emplace_back(WeaponAtt::HeadShot_Rate, s3 * ReloadTimes);
    if (s4 > 0) a.AttScales.emplace_back(WeaponAtt::DamageRate_Bonus, s4 / 100 * ReloadTimes + 1);
    return a;
}

void ShotgunController::ReloadFinishDoSth() {
    ReloadTimes += 1;
}

void ShotgunController::ReloadWhenChangeWeaponDoSth() {
    WeaponController::ReloadWhenChangeWeaponDoSth();
    ReloadTimes = 0;
}

void ShotgunController::ResetValue() {
    WeaponController::ResetValue();
    ReloadTimes = 0;
}

REGISTER_COMPONENT(ShotgunController, FIELD(muzzlePoint), FIELD(initialSpeed), FIELD(projectileLifeTime),
                   FIELD(defaultBurstInterval), FIELD(clickBurstInterval), FIELD(burstLength),
                   FIELD(scatteringAngle), FIELD(scatteringAngleAdd), FIELD(scatteringAngleHalfAddChances),
                   FIELD(FireCountMax), FIELD(scatteringYCoe), FIELD(aimingHighAngle),
                   FIELD(gaussianDistribution), FIELD(maxHitEffects), FIELD(isEfxRespective),
                   FIELD(FireStepDefault), FIELD(FireStepMax), FIELD(ClearFireStepTimeMax),
                   FIELD(minHitInterval), FIELD(_bulletsPerVolley), FIELD(_volleyScatteringAngle),
                   FIELD(_volleyDensity));
