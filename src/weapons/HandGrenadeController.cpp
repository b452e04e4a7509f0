/*
 * Throws a grenade on a computed arc and manages the model shown in the hand. FireProcess builds
 * and launches the grenade through HandGrenadeInitialize, then pays the ammunition, starts the
 * hide timer and counts the throw. ShootingUpdate later hides the model and brings it back.
 * ShootTimes links the throws: it decides the special first grenade and the shrinking bonus, and
 * ResetValue sets it back to 0. Derived guns change the virtual steps and keep this sequence.
 */
#include "weapons/HandGrenadeController.h"

#include <algorithm>

#include "combat/WeaponAtt.h"
#include "combat/WeaponAttInfo.h"
#include "data/WeaponData.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "projectiles/Explosive.h"
#include "weapons/ThrownShot.h"

void HandGrenadeController::ShootingUpdate() {
    WeaponController::ShootingUpdate();
    if (hideObj) HideObjUpdate();
}

// The throw comes before ShootTimes grows, so the first grenade after a reset sees 0 in
// CheckBulletPath and GetDamageFixRatio. Ammunition is paid and the throw counted even if no
// grenade could be taken.
void HandGrenadeController::FireProcess(int ChargeStepIndex) {
    HandGrenadeInitialize(ChargeStepIndex);
    FireAmmoCost(ChargeStepIndex);
    EmitMuzzleFlash(ChargeStepIndex);
    burstCount += 1;
    _timeOfHide = 0;
    isHide = true;
    ShootTimes += 1;
}

bool HandGrenadeController::CheckBulletPath() {
    return WeaponID() == 17 && ShootTimes == 0 && SetValue(int(WeaponAtt::SpecValue3)) > 0;
}

void HandGrenadeController::GetDamageFixRatio(engine::Object* /*OBJ*/, bool /*BulletFlag*/) {
    DamageFixRatio = 1;
    const int id = WeaponID();
    const double s1 = SetValue(int(WeaponAtt::SpecValue1));
    if ((id == 7 || id == 17) && s1 > 0) {
        const double s2 = SetValue(int(WeaponAtt::SpecValue2));
        // With SpecValue1 at 50 and SpecValue2 at 10, the first throw gets 1.5, the fourth
        // (ShootTimes 3) gets 1.2, and from the sixth on the ratio stays at 1, because the bonus
        // is held at 0 or above.
        DamageFixRatio = float(std::max(0.0, s1 - s2 * double(ShootTimes)) / 100 + 1);
    }
}

ShotAdjust HandGrenadeController::KindShotAdjust(bool BulletFlag) const {
    ShotAdjust a;
    if (WeaponID() == 17 && !BulletFlag) a.AttSets.emplace_back(WeaponAtt::SpecValue3, 0);
    return a;
}

void HandGrenadeController::WeaponInitialize(const WeaponData* weaponData, int index) {
    WeaponController::WeaponInitialize(weaponData, index);
    if (engine::Object* hand = hideObj.Get())
        for (engine::MeshRenderer* r : hand->GetComponentsInChildren<engine::MeshRenderer>(true))
            if (std::find(meshRenderers.begin(), meshRenderers.end(), r) == meshRenderers.end())
                meshRenderers.emplace_back(r);  // a second binding adds no copies
}

void HandGrenadeController::ResetValue() {
    WeaponController::ResetValue();
    ReloadWhenChangeWeaponDoSth();
}

void HandGrenadeController::ReloadWhenChangeWeaponDoSth() {
    ShootTimes = 0;
}

// A TargetPos of exactly zero means there is no aim: the throw then faces +z and lands `ahead`
// units in front of the weapon. Otherwise the height difference is dropped, so the rotation is
// pure yaw and InitialVelocity alone decides the climb.
void HandGrenadeController::AimThrow(float ahead) {
    targetingRotation = glm::quat(1, 0, 0, 0);
    if (TargetPos != glm::vec3(0.f)) {
        const glm::vec3 d = TargetPos - MuzzlePosition();
        targetingRotation = engine::Transform::LookRotation(glm::vec3(d.x, 0, d.z));
        targetPos = TargetPos;
    } else {
        targetPos = transform()->position() + ahead * glm::vec3(0, 0, 1);
    }
}

void HandGrenadeController::HandGrenadeInitialize(int ChargeStepIndex) {
    // AimThrow must run first, since InitialVelocity reads the targetPos and targetingRotation it
    // sets.
    AimThrow(10);
    initialVelocity = InitialVelocity();
    initialAngularVelocity = InitialAngularVelocity();
    // Asked once per throw and passed on, because derived guns roll a random number here: a second
    // call could give a template that disagrees with the damage and adjustments.
    const bool BulletFlag = CheckBulletPath();
    std::string path;
    if (weaponDataNow)
        path = ChargeStepIndex == 2 || BulletFlag ? weaponDataNow->m_ChargeStep2_Bullet
                                                  : weaponDataNow->m_ChargeStep1_Bullet;
    engine::Object* obj = nullptr;
    auto* grenade = ThrownShot::Take<Explosive>(path, obj);
    if (!grenade) return;
    obj->transform()->setPosition(MuzzlePosition());
    obj->transform()->setRotation(targetingRotation);
    // The reset precedes the new values, so nothing it clears can wipe them.
    grenade->ResetProjectile();
    grenade->initialVelocity = initialVelocity;
    grenade->initialAngularVelocity = initialAngularVelocity;
    grenade->fuzeTime = fuzeTime;
    grenade->radiusOfBlast = radiusOfBlast;
    if (auto* body = obj->GetComponent<engine::Rigidbody>()) body->useGravity = true;
    // The ratio is worked out before it is copied into the grenade. The object is passed along so
    // that a derived gun can also write to the shell itself.
    GetDamageFixRatio(obj, BulletFlag);
    grenade->damageFixRatio = DamageFixRatio;
    grenade->ownerType = WeaponOwnerType;
    if (WeaponAttInfoNow)
        grenade->ProjectileInitialize(*WeaponAttInfoNow, DamageRate, DamageCombo, WeaponAttack,
                                      KindShotAdjust(BulletFlag));
}

// Flat speed grows linearly between 10 and 30 units of distance and is constant outside. With
// limits 10 and 20, a distance of 20 gives 10 + 10 / 20 * 10 = 15.
float HandGrenadeController::HSpeed(float d) const {
    if (d <= 10) return hSpeedMin();
    if (d <= 30) return hSpeedMin() + (d - 10) / 20 * (hSpeedMax() - hSpeedMin());
    return hSpeedMax();
}

// A speed of zero or less, or a quotient that is not finite, ends at the shortest flight, so
// InitialVelocity can divide by the result.
float HandGrenadeController::FlightTime(float d, float h) {
    const float t = h > 0 ? d / h : 0;
    return std::isfinite(t) ? std::max(t, kShortestFlight) : kShortestFlight;
}

glm::vec3 HandGrenadeController::InitialVelocity() {
    const glm::vec3 muzzle = MuzzlePosition();
    // The distance is measured from the point at height 0 under the muzzle, not from the muzzle
    // itself.
    const glm::vec3 f = targetPos - glm::vec3(muzzle.x, 0, muzzle.z);
    const float D = glm::length(f) + distanceModifer();
    const float h = HSpeed(D);
    const float t = FlightTime(D, h);
    const float g = engine::Physics::gravity.y;
    // The upward speed that brings a body thrown from the muzzle's height back to 0 after t.
    const float vy = -g * t * 0.5f - muzzle.y / t;
    return targetingRotation * glm::vec3(0, vy, h);
}

glm::vec3 HandGrenadeController::InitialAngularVelocity() {
    const float a = engine::Random::Value();
    const float b = engine::Random::Value();
    const float c = engine::Random::Value();
    // For random values from 0 to 1, the spin is 3.9 to 6.1 about x and 0.9 to 1.1 about y and z,
    // so the grenade mainly tumbles forward.
    return {(2 * a - 1) * 1.1f + 5, (2 * b - 1) * 0.1f + 1, (2 * c - 1) * 0.1f + 1};
}

// isHide is the request made by a throw and _isHide records that the renderers are already off, so
// they are switched once per hide. A new throw during the hide restarts the timer from 0.
void HandGrenadeController::HideObjUpdate() {
    if (_timeOfHide >= timeOfHide && isHide) {
        // An empty weapon keeps the model hidden until ammunition is back.
        if (!isNoAmmo()) {
            ReDisplay();
            isHide = false;
            _isHide = false;
            return;
        }
    }
    _timeOfHide += engine::Time::deltaTime();
    if (isHide && !_isHide) {
        UnDisplay();
        _isHide = true;
    }
}

void HandGrenadeController::ReDisplay() {
    for (auto& r : meshRenderers)
        if (engine::MeshRenderer* m = r.Get()) m->setEnabled(true);
}

void HandGrenadeController::UnDisplay() {
    for (auto& r : meshRenderers)
        if (engine::MeshRenderer* m = r.Get()) m->setEnabled(false);
}

REGISTER_COMPONENT(HandGrenadeController, FIELD(muzzlePoint), FIELD(initialSpeed), FIELD(projectileLifeTime),
                   FIELD(defaultBurstInterval), FIELD(clickBurstInterval), FIELD(burstLength),
                   FIELD(maxHitEffects), FIELD(minHitInterval), FIELD(hideObj), FIELD(timeOfHide),
                   FIELD(fuzeTime), FIELD(radiusOfBlast), FIELD(SpeedLimitVector2));
