/*
 * Builds each chain-lightning shot from the muzzle, the target and the skill values. FireProcess
 * settles the step, then ChainLightningInitialize aims, loads the pooled projectile and fills it
 * in. Along the way it calls virtual hooks in a fixed order: CheckBulletPath, GetDamageFixRatio,
 * KindShotAdjust, ProjectileInitFinish. The turret form relies on that order, as its first hook
 * stores a result that later ones read.
 */
#include "weapons/ChainLightningEmitterController.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>

#include "combat/WeaponAttInfo.h"
#include "data/ObjectPool.h"
#include "data/WeaponData.h"
#include "enemies/EnemyController.h"
#include "engine/core/Transform.h"
#include "hero/EnemyRef.h"
#include "projectiles/ChainLightningProjectile.h"
#include "projectiles/ProjectileBase.h"
#include "projectiles/ShotLog.h"

namespace {
constexpr int kStepTwoWeaponID = 31;
const glm::vec3 kForward(0, 0, 1);
}  // namespace

// A step other than 1, or another weapon, passes through without a draw. DamageRate is overwritten
// on a win, so this has to run before the projectile is initialised with it.
int ChainLightningEmitterController::StepTwoChance(int ChargeStepIndex, int weaponID) {
    if (ChargeStepIndex != 1 || WeaponID() != weaponID) return ChargeStepIndex;
    if (!Chance(float(SetValue(int(WeaponAtt::SpecValue3))))) return ChargeStepIndex;
    DamageRate = float(SetValue(int(WeaponAtt::ChargeStep2_DamageRate)));
    return 2;
}

void ChainLightningEmitterController::FireProcess(int ChargeStepIndex) {
    const int step = StepTwoChance(ChargeStepIndex, kStepTwoWeaponID);
    ChainLightningInitialize(step);
    FireAmmoCost(step);
    burstCount += 1;
    WeaponController::EmitMuzzleFlash(step);
}

void ChainLightningEmitterController::ChainLightningInitialize(int ChargeStepIndex) {
    const glm::vec3 muzzle = MuzzlePosition();
    glm::vec3 dir(0.0f);
    engine::Object* target = TargetObj.Get();
    if (target) {
        if (const EnemyController* e = target->GetComponentInChildren<EnemyController>()) {
            // An enemy is aimed at with its height, so the shot may tilt; a target without an
            // EnemyController is aimed at level with the muzzle.
            dir = enemyaim::AimPosition(*e) - muzzle;
        } else {
            const glm::vec3 p = target->transform()->position();
            dir = glm::vec3(p.x, muzzle.y, p.z) - muzzle;
        }
    }
    // With no target, or one at the muzzle itself, the direction is zero and cannot be normalised,
    // so the shot keeps the identity rotation.
    targetingRotation =
        glm::length(dir) > 1e-6f ? glm::rotation(kForward, glm::normalize(dir)) : glm::quat(1, 0, 0, 0);

    // Called once per shot and its answer reused below: a true flag selects the step-2 bullet even
    // when the step is 1, and goes on to the later hooks.
    const bool BulletFlag = CheckBulletPath();
    if (!weaponDataNow) return;
    const std::string& path = ChargeStepIndex == 2 || BulletFlag ? weaponDataNow->m_ChargeStep2_Bullet
                                                                 : weaponDataNow->m_ChargeStep1_Bullet;
    engine::Object* obj =
        path.empty() || path == "null" ? nullptr : ObjectPool::LoadFromResources(path, true);
    if (!obj) return;
    auto* shot = obj->GetComponent<ChainLightningProjectile>();
    if (!shot) {
        ShotLog::MissingComponent(path, "ChainLightningProjectile");
        ObjectPool::PutIntoPool(obj);
        return;
    }
    obj->transform()->setPosition(muzzle);
    obj->transform()->setRotation(targetingRotation);
    shot->ResetProjectile();
    shot->WeaponAttInfoNow = WeaponAttInfoNow;
    const double s2 = SetValue(int(WeaponAtt::SpecValue2));
    // The fraction is cut off: 2 hops with a SpecValue2 of 1.9 give 3. The sum goes to the
    // projectile and leaves this component's maxCheckNum alone, so the bonus does not pile up from
    // shot to shot.
    shot->maxCheckNum = maxCheckNum + (s2 > 0 ? int(std::trunc(s2)) : 0);
    shot->checkInterval = checkInterval;
    shot->minCheckDistance = minCheckDistance;
    shot->maxCheckDistance = maxCheckDistance;
    shot->emitPos = muzzle;
    engine::Transform* m = muzzlePoint.Get();
    shot->firstStartObj = m ? m->gameObject() : gameObject();
    shot->firstTargetObj = TargetObj;
    // The hook answers through the DamageFixRatio field, so it must run before the next line
    // copies that field.
    GetDamageFixRatio(obj, false);
    shot->damageFixRatio = DamageFixRatio;
    shot->ownerType = WeaponOwnerType;
    if (WeaponAttInfoNow)
        shot->ProjectileInitialize(*WeaponAttInfoNow, DamageRate, DamageCombo, WeaponAttack,
                                   KindShotAdjust(BulletFlag));
    // Called after ProjectileInitialize, so an override can adjust the finished shot, including
    // the hop count set above.
    ProjectileInitFinish(shot, BulletFlag);
}

void ChainLightningEmitterController::ProjectileInitFinish(ProjectileBase*, bool) {}

ShotAdjust ChainLightningEmitterController::KindShotAdjust(bool) const {
    return {};
}

void ChainLightningEmitterController::GetDamageFixRatio(engine::Object*, bool) {
    DamageFixRatio = 1;
}

// A muzzle object still held goes back to the pool when the weapon is initialised. Clearing the
// handle keeps a second call from returning the same object twice.
void ChainLightningEmitterController::WeaponInitialize(const WeaponData* weaponData, int index) {
    WeaponController::WeaponInitialize(weaponData, index);
    if (engine::Object* o = MuzzleObj.Get()) ObjectPool::PutIntoPool(o);
    MuzzleObj.Reset();
}

REGISTER_COMPONENT(ChainLightningEmitterController, FIELD(muzzlePoint), FIELD(defaultBurstInterval),
                   FIELD(clickBurstInterval), FIELD(burstLength), FIELD(maxCheckNum), FIELD(checkInterval),
                   FIELD(minCheckDistance), FIELD(maxCheckDistance));
