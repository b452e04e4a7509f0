/*
 * Launches one rocket per shot, aimed level at the current target, and charges ammunition only
 * when the burst is complete. FireProcess calls RocketInitialize for the rocket, then counts the
 * shot and places the muzzle flash. For the weapon with SalvoWeaponID, FixWeaponBySkill sets the
 * hero's burst length and GetDamageFixRatio gives each rocket its share of the damage.
 */
#include "weapons/RocketLauncherController.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "combat/WeaponAttInfo.h"
#include "data/ObjectPool.h"
#include "data/WeaponData.h"
#include "enemies/EnemyController.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "hero/EnemyRef.h"
#include "projectiles/Explosive_Rocket.h"
#include "weapons/ThrownShot.h"

void RocketLauncherController::FireProcess(int ChargeStepIndex) {
    RocketInitialize(ChargeStepIndex);
    burstCount += 1;
    // The count is raised first, so in a burst of 3 the first two rockets are free and the third
    // pays. A burst cut short before its last rocket does not reach the payment here.
    if (burstCount >= _burstLength()) FireAmmoCost(ChargeStepIndex);  // one ammunition per burst
    if (!weaponDataNow) return;
    const std::string& path = ChargeStepIndex == 2 ? weaponDataNow->m_ChargeStep2_MuzzleFlash
                                                   : weaponDataNow->m_ChargeStep1_MuzzleFlash;
    // An empty path and the word "null" both mean that there is no flash.
    engine::Object* flash =
        path.empty() || path == "null" ? nullptr : ObjectPool::LoadFromResources(path, true);
    if (!flash) return;
    // Placed and left: the flash's own lifetime hands it back.
    engine::Transform* m = muzzlePoint.Get();
    if (!m) m = transform();
    flash->transform()->setPosition(m->position());
    flash->transform()->setRotation(m->rotation());
    flash->transform()->SetParent(m, true);
}

void RocketLauncherController::RocketInitialize(int ChargeStepIndex) {
    const glm::vec3 muzzle = MuzzlePosition();
    // The identity rotation stays in use when there is no target, so the rocket then faces along
    // the world's z axis.
    glm::quat aim(1, 0, 0, 0);
    if (engine::Object* target = TargetObj.Get()) {
        glm::vec3 d;
        if (const EnemyController* e = target->GetComponentInChildren<EnemyController>()) {
            d = enemyaim::AimPosition(*e) - muzzle;
            d.y = 0;  // flat along the ground
        } else {
            const glm::vec3 p = target->transform()->position();
            // Taking the muzzle's height for the target makes the direction level, as in the enemy
            // case above.
            d = glm::vec3(p.x, muzzle.y, p.z) - muzzle;
        }
        // A target straight above or below the muzzle leaves a zero vector, which cannot be
        // normalized; the default aim is kept then.
        if (glm::length(d) > 1e-6f) aim = engine::Transform::LookRotation(glm::normalize(d));
    }
    const float speed = float(initialSpeed);
    // An enemy's rocket gets a negative z speed and so moves backward relative to its own
    // rotation.
    initialVelocity = glm::vec3(0, 0, WeaponOwnerType == OwnerType::Enemy ? -speed : speed);
    std::string path = ShotPath(ChargeStepIndex);
    engine::Object* obj = nullptr;
    auto* rocket = ThrownShot::Take<Explosive_Rocket>(path, obj);
    // Without a rocket nothing is launched, yet FireProcess still counts the shot toward the
    // burst.
    if (!rocket) return;
    obj->transform()->setPosition(muzzle);
    obj->transform()->setRotation(aim);
    rocket->ResetProjectile();
    rocket->initialVelocity = initialVelocity;  // in the rocket's own frame
    rocket->accRate = accRate;
    rocket->fuzeTime = fuzeTime;
    rocket->radiusOfFuze = radiusOfFuze;
    rocket->radiusOfBlast = radiusOfBlast;
    if (auto* rb = obj->GetComponent<engine::Rigidbody>()) rb->useGravity = false;
    // This call refreshes DamageFixRatio, so it has to come before the copy on the next line.
    GetDamageFixRatio(obj, false);
    rocket->damageFixRatio = DamageFixRatio;
    rocket->ownerType = WeaponOwnerType;
    rocket->WeaponAttInfoNow = WeaponAttInfoNow;
    if (WeaponAttInfoNow)
        rocket->ProjectileInitialize(*WeaponAttInfoNow, DamageRate, DamageCombo, WeaponAttack,
                                     KindShotAdjust(ChargeStepIndex == 2));
}

void RocketLauncherController::GetDamageFixRatio(engine::Object* /*OBJ*/, bool /*BulletFlag*/) {
    DamageFixRatio = 1;
    const double share = SetValue(int(WeaponAtt::SpecValue2));
    // A SpecValue2 of 40 makes each rocket deal 0.4 of the damage; other weapons, or a value of
    // zero or less, keep the full 1.
    if (WeaponID() == SalvoWeaponID && share > 0) DamageFixRatio = float(share / 100);
}

void RocketLauncherController::FixWeaponBySkill() {
    WeaponController::FixWeaponBySkill();
    if (!IsHero() || WeaponID() != SalvoWeaponID) return;
    const double rockets = SetValue(int(WeaponAtt::SpecValue1));
    // Written after the base call so that this length stands. A value of 3.7 gives 3 rockets, zero
    // or less gives 1, and the cap limits a burst to 999.
    burstLengthBase = rockets > 0 ? int(std::trunc(std::min(rockets, 999.0))) : 1;
}

REGISTER_COMPONENT(RocketLauncherController, FIELD(muzzlePoint), FIELD(initialSpeed),
                   FIELD(projectileLifeTime), FIELD(defaultBurstInterval), FIELD(clickBurstInterval),
                   FIELD(burstLength), FIELD(scatteringAngle), FIELD(scatteringAngleAdd), FIELD(FireCountMax),
                   FIELD(maxHitEffects), FIELD(minHitInterval), FIELD(fuzeTime), FIELD(accRate),
                   FIELD(radiusOfFuze), FIELD(radiusOfBlast));
