/*
 * Sets up one thrown brick: it computes the throw, draws for the special brick, takes a Brick from
 * ThrownShot and fills it in before ProjectileInitialize. SpecValue1 decides the special draw,
 * SpecValue2 its damage bonus and SpecValue3 the barricade repair.
 */
#include "weapons/BrickController.h"

#include "battle/RoadBlockGroup.h"
#include "combat/WeaponAtt.h"
#include "combat/WeaponAttInfo.h"
#include "data/WeaponData.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "projectiles/Brick.h"
#include "weapons/ThrownShot.h"

void BrickController::HandGrenadeInitialize(int ChargeStepIndex) {
    AimThrow(10);
    initialVelocity = InitialVelocity();
    initialAngularVelocity = InitialAngularVelocity();
    std::string path = ShotPath(ChargeStepIndex);
    bool special = false;
    const double s1 = SetValue(int(WeaponAtt::SpecValue1));
    // SpecValue1 is a percentage against a draw from 0 to 99: 30 wins on 0 to 29. At zero or below
    // no draw is made.
    if (s1 > 0 && s1 > engine::Random::Range(0, 100)) {
        special = true;
        if (weaponDataNow) path = weaponDataNow->m_ChargeStep2_Bullet;
    }
    engine::Object* obj = nullptr;
    auto* brick = ThrownShot::Take<Brick>(path, obj);
    // Without a brick nothing is thrown, and the barricade repair further down is skipped with it.
    if (!brick) return;
    obj->transform()->setPosition(MuzzlePosition());
    obj->transform()->setRotation(targetingRotation);
    brick->ResetProjectile();
    brick->initialVelocity = initialVelocity;
    brick->initialAngularVelocity = initialAngularVelocity;
    brick->fuzeTime = fuzeTime;
    brick->radiusOfBlast = radiusOfBlast;
    const double s2 = SetValue(int(WeaponAtt::SpecValue2));
    // Zero is written for an ordinary brick as well, so a reused one cannot keep the bonus of an
    // earlier special throw.
    brick->BrickDamageAdd = special && s2 > 0 ? float(s2) : 0;
    const double s3 = SetValue(int(WeaponAtt::SpecValue3));
    // SpecValue3 is a percentage of the maximum, not of the current health: 2 with a maximum of
    // 500 restores 10.
    if (s3 > 0 && IsHero()) RoadBlockGroup::ChangeRoadBlockHp(s3 / 100 * RoadBlockGroup::RoadBlockHpMax);
    if (auto* body = obj->GetComponent<engine::Rigidbody>()) body->useGravity = true;
    brick->ownerType = WeaponOwnerType;
    if (WeaponAttInfoNow)
        brick->ProjectileInitialize(*WeaponAttInfoNow, DamageRate, DamageCombo, WeaponAttack);
}

glm::vec3 BrickController::InitialAngularVelocity() {
    const float a = engine::Random::Value();
    const float b = engine::Random::Value();
    const float c = engine::Random::Value();
    // The spin is almost wholly about the y axis: y falls between 4.9 and 5.1, x and z between
    // -0.1 and 0.1. A draw of 0.25 gives -0.05 on x or 4.95 on y.
    return {(2 * a - 1) * 0.1f, (2 * b - 1) * 0.1f + 5, (2 * c - 1) * 0.1f};
}

REGISTER_COMPONENT(BrickController, FIELD(muzzlePoint), FIELD(initialSpeed), FIELD(projectileLifeTime),
                   FIELD(defaultBurstInterval), FIELD(clickBurstInterval), FIELD(burstLength),
                   FIELD(maxHitEffects), FIELD(minHitInterval), FIELD(hideObj), FIELD(timeOfHide),
                   FIELD(fuzeTime), FIELD(radiusOfBlast), FIELD(SpeedLimitVector2));
