/*
 * Builds the whole shot itself instead of calling the base BulletInitialize: aim, pooled flare,
 * flight values, blast, damage, then the final initialization. GetDamageFixRatio and
 * KindShotAdjust are the hooks through which a derived gun changes the damage without repeating
 * this sequence.
 */
#include "weapons/FlareGunController.h"

#include "combat/WeaponAttInfo.h"
#include "data/ObjectPool.h"
#include "data/WeaponData.h"
#include "engine/core/Transform.h"
#include "projectiles/Bullet_Explosive.h"

bool FlareGunController::BulletInitialize(const glm::vec3& volleyPosOffset,
                                          const glm::quat& volleyAngleOffset, int ChargeStepIndex) {
    // Called for targetingRotation, which sets both the flare's rotation and its muzzleDir below.
    SetTargetingRotation();
    std::string path = ShotPath(ChargeStepIndex);
    engine::Object* obj =
        path.empty() || path == "null" ? nullptr : ObjectPool::LoadFromResources(path, true);
    if (!obj) return false;
    obj->transform()->setPosition(MuzzlePosition() + volleyPosOffset);
    obj->transform()->setRotation(targetingRotation);
    auto* flare = obj->GetComponent<Bullet_Explosive>();
    if (!flare) {
        ObjectPool::PutIntoPool(obj);  // a template without the flare: no shot
        return false;
    }
    // Reset comes first because a pooled flare may carry values from an earlier shot.
    flare->ResetProjectile();
    flare->initialSpeed = initialSpeed;
    flare->bulletLifeTime = projectileLifeTime;
    flare->scatteringAngle = _scatteringAngle();
    flare->volleyAngleOffset = volleyAngleOffset;
    flare->scatteringYCoe = scatteringYCoe;
    flare->muzzleDir = targetingRotation;
    flare->aimingHighAngle = aimingHighAngle;
    flare->gaussianDistribution = gaussianDistribution;
    flare->fuzeTime = fuzeTime;
    flare->radiusOfBlast = radiusOfBlast;
    // SpecValue4 is a percentage: 20 widens a radius of 1.5 to 1.8. The flare's copy is scaled and
    // not the gun's field, so the bonus does not build up from shot to shot.
    if (WeaponID() == 10) flare->radiusOfBlast *= float(1 + SetValue(int(WeaponAtt::SpecValue4)) / 100);
    flare->WeaponAttInfoNow = WeaponAttInfoNow;
    // The result arrives in DamageFixRatio, so the copy has to follow this call.
    GetDamageFixRatio(obj, false);
    flare->damageFixRatio = DamageFixRatio;
    flare->ownerType = WeaponOwnerType;
    // The volley offset turns the flare relative to its own aim, while muzzleDir keeps the aim
    // without it.
    obj->transform()->setRotation(obj->transform()->rotation() * volleyAngleOffset);
    flare->Weapon = gameObject();
    if (WeaponAttInfoNow)
        flare->ProjectileInitialize(*WeaponAttInfoNow, DamageRate, DamageCombo, WeaponAttack,
                                    KindShotAdjust(ChargeStepIndex == 2));
    // True only for a charged flare that was really created, as the failure exits above return
    // false.
    return ChargeStepIndex == 2;
}

REGISTER_COMPONENT(FlareGunController, FIELD(muzzlePoint), FIELD(initialSpeed), FIELD(projectileLifeTime),
                   FIELD(defaultBurstInterval), FIELD(clickBurstInterval), FIELD(burstLength),
                   FIELD(scatteringAngle), FIELD(scatteringAngleAdd), FIELD(FireCountMax),
                   FIELD(scatteringYCoe), FIELD(aimingHighAngle), FIELD(gaussianDistribution),
                   FIELD(maxHitEffects), FIELD(minHitInterval), FIELD(fuzeTime), FIELD(radiusOfBlast));
