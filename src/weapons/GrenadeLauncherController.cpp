/*
 * Each shot launches one grenade, or three in a fan for weapon 39, then advances the burst and
 * shows a flash. The burst length is rolled on the first shot and stored in
 * burstLength_GrenadeLauncher, and ammo is charged only when the burst is complete.
 * GrenadeInitialize does the aiming and set-up, with ProjectileInitFinish as the last step for
 * weapon 32's larger blast.
 */
#include "weapons/GrenadeLauncherController.h"

#include <cmath>

#include "combat/WeaponAtt.h"
#include "combat/WeaponAttInfo.h"
#include "data/ObjectPool.h"
#include "data/WeaponData.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "projectiles/Explosive_LaunchedGrenade.h"
#include "weapons/ThrownShot.h"

namespace {
// NaN and infinity become 0, because converting them to int is undefined.
int Whole(double v) {
    return std::isfinite(v) ? int(std::trunc(v)) : 0;
}
}  // namespace

WeaponController::ShootingMode GrenadeLauncherController::_ShootingMode() const {
    // SpecValue2 must reach 1 to switch the mode: 0.9 truncates to 0 and keeps the configured one.
    if (WeaponID() == 32 && Whole(SetValue(int(WeaponAtt::SpecValue2))) > 0) return ShootingMode::TapTimer;
    return shootingMode;
}

void GrenadeLauncherController::FireProcess(int ChargeStepIndex) {
    GrenadeInitialize(ChargeStepIndex, 0);
    const double s1 = SetValue(int(WeaponAtt::SpecValue1));
    if (WeaponID() == 39 && Whole(s1) > 0 && s1 > engine::Random::Range(0, 100)) {
        // The side grenades are turned 10 degrees to either side of the aim, 350 being the same as
        // -10. They add no ammo cost and no burst step of their own.
        GrenadeInitialize(ChargeStepIndex, 10);
        GrenadeInitialize(ChargeStepIndex, 350);
    }
    // Rolled only at the start of a burst, so the length cannot change halfway through.
    if (burstCount == 0) {
        burstLength_GrenadeLauncher = 1;
        const int id = WeaponID();
        if (IsHero() && (id == 29 || id == 30)) {
            const double s2 = SetValue(int(WeaponAtt::SpecValue2));
            const double s3 = SetValue(int(WeaponAtt::SpecValue3));
            // The triple is rolled first, and the double gets its own roll only if that fails.
            // With SpecValue3 at 20 and SpecValue2 at 50, about 20 percent of bursts have three
            // shots, 40 percent two and 40 percent one.
            if (s3 > 0 && s3 > engine::Random::Range(0, 100))
                burstLength_GrenadeLauncher = 3;
            else if (s2 > 0 && s2 > engine::Random::Range(0, 100))
                burstLength_GrenadeLauncher = 2;
        }
    }
    burstCount += 1;
    // With a burst length of 3, the first two shots cost nothing and the third pays for the burst.
    if (burstCount >= _burstLength()) FireAmmoCost(ChargeStepIndex);
    LauncherFlash(ChargeStepIndex);
}

void GrenadeLauncherController::LauncherFlash(int ChargeStepIndex) {
    if (!weaponDataNow) return;
    const std::string& path = ChargeStepIndex == 2 ? weaponDataNow->m_ChargeStep2_MuzzleFlash
                                                   : weaponDataNow->m_ChargeStep1_MuzzleFlash;
    // The flashes of earlier pulls go back first, so the pool never loses them.
    MuzzleObjProcess();
    engine::Object* flash =
        path.empty() || path == "null" ? nullptr : ObjectPool::LoadFromResources(path, true);
    // Assigned even when no flash was loaded, so MuzzleObj never keeps pointing at the flash of an
    // earlier shot.
    MuzzleObj = flash;
    if (!flash) return;
    engine::Transform* m = muzzlePoint.Get();
    if (!m) m = transform();
    flash->transform()->setPosition(m->position());
    flash->transform()->setRotation(m->rotation());
    flash->transform()->SetParent(m, true);
    // Recorded so that a later clean-up can find this flash after MuzzleObj has moved on to the
    // next.
    emittedMuzzleObj.push_back(flash);
}

// q is a turn in degrees about the vertical axis, added to the aim, and 0 means straight at the
// target.
void GrenadeLauncherController::GrenadeInitialize(int ChargeStepIndex, float q) {
    const glm::vec3 muzzle = MuzzlePosition();
    targetingRotation = glm::quat(1, 0, 0, 0);
    // A TargetPos of exactly zero counts as no target, and the grenade then flies along positive
    // z. Otherwise the height difference is dropped to keep the launch level.
    if (TargetPos != glm::vec3(0.f)) {
        const glm::vec3 d = TargetPos - muzzle;
        targetingRotation = engine::Transform::LookRotation(glm::vec3(d.x, 0, d.z));
    }
    if (q != 0) targetingRotation = engine::Transform::QuatFromEuler({0, q, 0}) * targetingRotation;
    const float speed = float(initialSpeed);
    const glm::vec3 v = targetingRotation * glm::vec3(0, 0, speed);
    // A launcher without speed would divide by zero: it keeps the full flat flight.
    const float k = speed > 0 ? 1 - std::abs(v.x) / speed * 0.5f : 1;
    // Sideways shots are slowed by up to half. At 30 degrees off the z axis, v.x is half the
    // speed, so k = 1 - 0.5 * 0.5 = 0.75.
    initialVelocity = v * k;

    // A true flag borrows the step-2 template only. The charged bonuses further down still depend
    // on ChargeStepIndex.
    const bool BulletFlag = CheckBulletPath();
    std::string path;
    if (weaponDataNow)
        path = ChargeStepIndex == 2 || BulletFlag ? weaponDataNow->m_ChargeStep2_Bullet
                                                  : weaponDataNow->m_ChargeStep1_Bullet;
    engine::Object* obj = nullptr;
    auto* grenade = ThrownShot::Take<Explosive_LaunchedGrenade>(path, obj);
    if (!grenade) return;
    obj->transform()->setPosition(muzzle);
    obj->transform()->setRotation(targetingRotation);
    grenade->ResetProjectile();
    grenade->initialVelocity = initialVelocity;
    grenade->initialAngularVelocity = initialAngularVelocity;
    grenade->fuzeTime = fuzeTime;
    // The straight flight shrinks far less than the speed: k = 0.75 leaves 95 percent of the
    // distance, and the lowest k of 0.5 leaves 90.
    grenade->straightFlightDistance = straightFlightDistance * (1 - 0.2f * (1 - k));
    grenade->radiusOfBlast = radiusOfBlast;
    if (auto* body = obj->GetComponent<engine::Rigidbody>()) body->useGravity = false;
    GetDamageFixRatio(obj, false);
    grenade->damageFixRatio = DamageFixRatio;
    grenade->ChargeStepIndex = ChargeStepIndex;
    grenade->WeaponAttInfoNow = WeaponAttInfoNow;
    grenade->ownerType = WeaponOwnerType;
    const bool charged = ChargeStepIndex == 2;
    if (WeaponAttInfoNow)
        grenade->ProjectileInitialize(*WeaponAttInfoNow, DamageRate, DamageCombo, WeaponAttack,
                                      KindShotAdjust(charged));
    // Must come after radiusOfBlast is copied, since it scales the grenade's own value.
    ProjectileInitFinish(obj, charged);
}

ShotAdjust GrenadeLauncherController::KindShotAdjust(bool /*BulletFlag*/) const {
    return {};
}

void GrenadeLauncherController::ProjectileInitFinish(engine::Object* OBJ, bool BulletFlag) {
    // Only charged grenades of weapon 32 go on from here. SpecValue3 is a plain factor, not a
    // percentage: 1.5 turns a radius of 2 into 3.
    if (WeaponID() != 32 || !BulletFlag || !OBJ) return;
    const double s3 = SetValue(int(WeaponAtt::SpecValue3));
    if (s3 <= 0) return;
    if (auto* grenade = OBJ->GetComponent<Explosive_LaunchedGrenade>()) grenade->radiusOfBlast *= float(s3);
}

REGISTER_COMPONENT(GrenadeLauncherController, FIELD(muzzlePoint), FIELD(initialSpeed),
                   FIELD(projectileLifeTime), FIELD(defaultBurstInterval), FIELD(clickBurstInterval),
                   FIELD(burstLength), FIELD(scatteringAngle), FIELD(scatteringAngleAdd), FIELD(FireCountMax),
                   FIELD(maxHitEffects), FIELD(minHitInterval), FIELD(straightFlightDistance),
                   FIELD(fuzeTime), FIELD(radiusOfBlast), FIELD(initialAngularVelocity));
