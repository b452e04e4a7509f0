/*
 * Fires one acid charge along the current aim and then, if a chance roll succeeds, one or two more
 * at the closest remaining candidates. BulletInitialize makes the rolls and picks the targets, and
 * hands each rotation to InitOnce, which takes a charge, places it at the muzzle, copies the
 * weapon's settings into it and starts it. The candidate list is a working copy that shrinks as
 * entries are used, so the second extra charge goes to another entry than the first.
 */
#include "weapons/LiquidAcidLauncherController.h"

#include <algorithm>
#include <cmath>

#include "combat/WeaponAttInfo.h"
#include "data/ObjectPool.h"
#include "data/WeaponData.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "hero/HeroController.h"
#include "projectiles/Explosive_LiquidAcid.h"
#include "weapons/ThrownShot.h"

std::vector<engine::Handle<EnemyController>> LiquidAcidLauncherController::GetEnemyTargetList() {
    if (!HeroController::Active) return {};
    return HeroController::Active->GetEnemyTargetList();
}

bool LiquidAcidLauncherController::BulletInitialize(const glm::vec3& /*volleyPosOffset*/,
                                                    const glm::quat& /*volleyAngleOffset*/,
                                                    int ChargeStepIndex) {
    SetTargetingRotation();
    InitOnce(targetingRotation, ChargeStepIndex);
    // SpecValue4 gates both rolls: at zero or less no extra charge is fired, whatever SpecValue5
    // holds.
    const double one = SetValue(int(WeaponAtt::SpecValue4));
    if (one <= 0) return false;
    const double two = SetValue(int(WeaponAtt::SpecValue5));
    int extra = 0;
    // The double is rolled first, and the single gets its own draw only if that fails. With
    // SpecValue5 at 20 and SpecValue4 at 50, a first draw of 12 gives two extras, while draws of
    // 60 and then 30 give one.
    if (two > engine::Random::Range(0, 100))
        extra = 2;
    else if (one > engine::Random::Range(0, 100))
        extra = 1;
    std::vector<engine::Handle<EnemyController>> candidates = GetEnemyTargetList();
    for (int k = 0; k < extra; ++k) {
        // A charge fired just now may have ended one of them.
        std::erase_if(candidates, [](const engine::Handle<EnemyController>& h) { return !h; });
        if (candidates.empty()) break;
        // The index is valid only for the list as it stands now, so the target is read from it
        // before the erase shifts the later entries.
        const int i = GetClosestEnemy(candidates);
        InitOnce(SetTargetingRotation(candidates[size_t(i)].Get()), ChargeStepIndex);
        candidates.erase(candidates.begin() + i);
    }
    return false;
}

void LiquidAcidLauncherController::InitOnce(const glm::quat& rotation, int ChargeStepIndex) {
    // With a ratio of 0.1 and an initial speed of 20 the charge leaves at 18 to 22. The turn is
    // applied after the aim rotation, so it swings the velocity about the world's up axis and
    // leaves its vertical part unchanged.
    const float speed =
        float(initialSpeed) * engine::Random::Range(1 - Bullet_RandSpeedRatio, 1 + Bullet_RandSpeedRatio);
    const float turn = engine::Random::Range(-Bullet_RandRotationRatio, Bullet_RandRotationRatio);
    initialVelocity =
        glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0)) * (rotation * glm::vec3(0, 0, speed));
    std::string path = ShotPath(ChargeStepIndex);
    engine::Object* obj = nullptr;
    auto* charge = ThrownShot::Take<Explosive_LiquidAcid>(path, obj);
    if (!charge) return;
    obj->transform()->setPosition(MuzzlePosition());
    obj->transform()->setRotation(rotation);  // the aim without the jitter
    // The reset comes before the settings, so the values written below are the ones in place when
    // ProjectileInitialize runs.
    charge->ResetProjectile();
    charge->initialVelocity = initialVelocity;
    charge->initialAngularVelocity = initialAngularVelocity;
    charge->fuzeTime = fuzeTime;
    charge->radiusOfBlast = radiusOfBlast;
    charge->straightFlightDistance = straightFlightDistance;
    if (auto* rb = obj->GetComponent<engine::Rigidbody>()) rb->useGravity = false;
    charge->ownerType = WeaponOwnerType;
    const double poison = SetValue(int(WeaponAtt::SpecValue3));
    // The cap keeps the conversion within the range of int, and the fraction is dropped. At zero
    // or less the charge's PoisonBuffID is not written here.
    if (poison > 0) charge->PoisonBuffID = int(std::trunc(std::min(poison, 2.0e9)));
    charge->WeaponAttInfoNow = WeaponAttInfoNow;
    if (WeaponAttInfoNow)
        charge->ProjectileInitialize(*WeaponAttInfoNow, DamageRate, DamageCombo, WeaponAttack,
                                     KindShotAdjust(ChargeStepIndex == 2));
}

REGISTER_COMPONENT(LiquidAcidLauncherController, FIELD(muzzlePoint), FIELD(initialSpeed),
                   FIELD(projectileLifeTime), FIELD(defaultBurstInterval), FIELD(clickBurstInterval),
                   FIELD(burstLength), FIELD(scatteringAngle), FIELD(scatteringAngleAdd), FIELD(FireCountMax),
                   FIELD(maxHitEffects), FIELD(minHitInterval), FIELD(straightFlightDistance),
                   FIELD(fuzeTime), FIELD(radiusOfBlast), FIELD(Bullet_RandSpeedRatio),
                   FIELD(Bullet_RandRotationRatio), FIELD(initialAngularVelocity));
