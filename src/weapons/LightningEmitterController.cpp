/*
 * Fires lightning pulses at a target and keeps a lasting beam and its sounds in step with the
 * trigger. FireProcess launches a pulse through LightningInitialize and pays only if there was a
 * target. ShootingUpdate drives the beam separately, by fire state, on the object held in
 * MuzzleObj. TargetObj steers the pulse while targetObj is where the beam ends; they are different
 * members despite the spelling. StacksCheck counts repeated hits, and the count sets the beam's
 * colour.
 */
#include "weapons/LightningEmitterController.h"

#include <cmath>

#include "combat/WeaponAttInfo.h"
#include "data/Global.h"
#include "data/ObjectPool.h"
#include "data/SettingLog.h"
#include "data/WeaponData.h"
#include "enemies/EnemyController.h"
#include "engine/core/Transform.h"
#include "hero/EnemyRef.h"
#include "projectiles/Lightning.h"
#include "projectiles/LightningProjectile.h"

namespace {

// A direction of almost no length cannot be normalised, so it gives the identity rotation.
glm::quat TowardsOrIdentity(const glm::vec3& d) {
    if (glm::length(d) <= 1e-6f) return glm::quat(1, 0, 0, 0);
    return engine::Transform::LookRotation(glm::normalize(d));
}

}  // namespace

int LightningEmitterController::_stacksMax() const {
    // The bonus is cut to a whole number: a base of 5 and SpecValue2 of 2.9 give 7.
    return stacksMax + int(std::trunc(SetValue(int(WeaponAtt::SpecValue2))));
}

// The fade time runs from the previous call, not from the first hit. With a limit of 3 and a fade
// time of 0.5, calls for one object at 0, 0.3, 0.6 and 1.2 return 1, 2, 3 and 1. Another object,
// or null, starts again at 1.
int LightningEmitterController::StacksCheck(engine::Object* nowObj, float nowObjTime) {
    const bool same = nowObj && lastObj.Get() == nowObj && nowObjTime - lastObjTime < stackFadeTimeMax;
    lastObj = nowObj;
    lastObjTime = nowObjTime;
    if (!same)
        stacksNow = 1;
    else if (stacksNow < _stacksMax())
        stacksNow += 1;
    return stacksNow;
}

EnemyController* LightningEmitterController::GetEnemyController(engine::Object* obj) {
    if (!obj) return nullptr;
    if (auto* e = obj->GetComponent<EnemyController>()) return e;
    // An obstacle without its own controller is looked up on its direct parent only, not further
    // up.
    if (obj->CompareTag("Obstacle"))
        if (engine::Object* parent = obj->parent()) return parent->GetComponent<EnemyController>();
    return nullptr;
}

// Null and objects without an enemy count as not dead, so ClearDeadTarget leaves a target that is
// not an enemy in place.
bool LightningEmitterController::IsEnemyDead(engine::Object* obj) {
    const EnemyController* e = GetEnemyController(obj);
    return e && e->IsDead();
}

engine::Object* LightningEmitterController::MuzzlePointObject() {
    engine::Transform* m = muzzlePoint.Get();
    return m ? m->gameObject() : gameObject();
}

Lightning* LightningEmitterController::Beam() const {
    engine::Object* muzzle = MuzzleObj.Get();
    return muzzle ? muzzle->GetComponent<Lightning>() : nullptr;
}

void LightningEmitterController::FireProcess(int ChargeStepIndex) {
    // Cleared first because LightningInitialize only ever sets it to true; a value left from the
    // last shot would charge ammunition for a miss.
    isFired = false;
    LightningInitialize(ChargeStepIndex);
    if (isFired) {
        FireAmmoCost(ChargeStepIndex);
        burstCount += 1;
    } else {
        // Without a target the burst ends here and no ammunition is spent.
        burstCount = 0;
        isFiring = false;
    }
    // The firing loop starts with or without a target, and the flag keeps later shots from
    // starting it again.
    if (weaponDataNow && weaponDataNow->m_OtherSfx1 != "null" && !isPlayingShootLoopSFX) {
        isPlayingShootLoopSFX = true;
        PlaySfxByType(weaponDataNow->m_OtherSfx1, true);
    }
}

void LightningEmitterController::LightningInitialize(int ChargeStepIndex) {
    const glm::vec3 muzzle = MuzzlePosition();
    glm::quat aim(1, 0, 0, 0);
    if (engine::Object* target = TargetObj.Get()) {
        if (const EnemyController* e = target->GetComponentInChildren<EnemyController>()) {
            aim = TowardsOrIdentity(enemyaim::AimPosition(*e) - muzzle);
        } else {
            const glm::vec3 p = target->transform()->position();
            // A target without an enemy is aimed at on the muzzle's own height, so the pulse flies
            // level: from a muzzle at 1.5, an object at height 0 is aimed at as if it stood at
            // 1.5.
            aim = TowardsOrIdentity(glm::vec3(p.x, muzzle.y, p.z) - muzzle);
        }
    }
    targetingRotation = aim;
    if (!weaponDataNow) return;
    const std::string path = ShotPath(ChargeStepIndex);
    engine::Object* obj =
        path.empty() || path == "null" ? nullptr : ObjectPool::LoadFromResources(path, true);
    if (!obj) return;
    auto* pulse = obj->GetComponent<LightningProjectile>();
    if (!pulse) {
        if (!pulseTemplateFaultSaid)
            SettingLog::LogError("Template '" + path + "' has no LightningProjectile: no pulse fired");
        // The fault is logged once per controller, but every such shot still returns its object to
        // the pool.
        pulseTemplateFaultSaid = true;
        ObjectPool::PutIntoPool(obj);
        return;
    }
    obj->transform()->setPosition(muzzle);
    obj->transform()->setRotation(targetingRotation);
    pulse->ResetProjectile();
    if (engine::Object* target = TargetObj.Get()) {
        pulse->targetObj = target;
        isFired = true;
    } else {
        // A pulse is launched without a target too, so the pointer is cleared instead of keeping
        // the one from its last use.
        pulse->targetObj = nullptr;
    }
    pulse->startObj = MuzzlePointObject();
    pulse->weaponObj = gameObject();
    pulse->emitPos = muzzle;
    pulse->stacksNumMax = _stacksMax();
    pulse->ownerType = WeaponOwnerType;
    pulse->WeaponAttInfoNow = WeaponAttInfoNow;
    if (WeaponAttInfoNow)
        pulse->ProjectileInitialize(*WeaponAttInfoNow, DamageRate, DamageCombo, WeaponAttack);
}

void LightningEmitterController::EmitMuzzleFlash(int ChargeStepIndex) {
    if (!MuzzleObj) WeaponController::EmitMuzzleFlash(ChargeStepIndex);
    // Read again after the base call, which may have filled the handle.
    engine::Object* muzzle = MuzzleObj.Get();
    if (!muzzle) return;
    Lightning* beam = muzzle->GetComponent<Lightning>();
    if (!beam) {
        if (!beamTemplateFaultSaid)
            SettingLog::LogError("Muzzle effect '" + muzzle->name() + "' of weapon " +
                                 std::to_string(WeaponID()) + " has no Lightning: no beam shown");
        beamTemplateFaultSaid = true;
        return;
    }
    // The reset comes before the settings, so that it cannot undo them.
    beam->ResetLightning();
    beam->Step = 0;
    beam->isActive = true;
    beam->StartObj = MuzzlePointObject();
    beam->EndObj = targetObj;
    beam->beamWidthDeafult = beamWidthDeafult;
    beam->beamWidthMax = beamWidthMax;
    beam->color = colorLightning;
    beam->hitPos = hitPos;
    beam->sustainTimeMax = sustainTimeMax;
}

void LightningEmitterController::RefreshBeam(Lightning& beam) {
    beam.StartObj = MuzzlePointObject();
    beam.EndObj = targetObj;
    beam.beamWidthDeafult = beamWidthDeafult;
    beam.beamWidthMax = beamWidthMax;
    const int max = _stacksMax();
    // Two stacks of five give 0.4, a colour 40 percent of the way from colorDeafult to colorMax. A
    // limit of 0 or less would spoil the division, so it counts as no progress.
    const float t = max > 0 ? float(stacksNow) / float(max) : 0.0f;
    colorLightning = glm::mix(colorDeafult, colorMax, t);
    beam.color = colorLightning;
    beam.hitPos = hitPos;
}

void LightningEmitterController::ClearDeadTarget() {
    if (IsEnemyDead(targetObj.Get())) targetObj = nullptr;
}

void LightningEmitterController::StopElectricity() {
    if (weaponDataNow) Global::StopSFX(weaponDataNow->m_OtherSfx2);
    // Cleared even without weapon data, so the loop can be started again later.
    isElectricitySfxLooping = false;
}

void LightningEmitterController::ShootingUpdate() {
    // The base update runs first, so the switch works on the fire state it leaves behind.
    WeaponController::ShootingUpdate();
    switch (_FireState) {
        case 1:
            if (!MuzzleObj) {
                EmitMuzzleFlash(1);
            } else if (Lightning* beam = Beam()) {
                // An existing beam is restarted from step 0, while a missing one is created by
                // EmitMuzzleFlash.
                beam->isActive = true;
                beam->Step = 0;
                beam->ResetLightning();
            }
            break;
        case 2:
            if (!MuzzleObj) {
                EmitMuzzleFlash(1);
            } else {
                // A dead enemy is dropped before the refresh, so the beam does not stay tied to it
                // for another frame.
                ClearDeadTarget();
                if (Lightning* beam = Beam()) {
                    beam->isActive = true;
                    RefreshBeam(*beam);
                }
            }
            if (weaponDataNow && weaponDataNow->m_OtherSfx1 != "null") {
                if (targetObj.Get() && !isElectricitySfxLooping) {
                    PlaySfxByType(weaponDataNow->m_OtherSfx2, true);
                    isElectricitySfxLooping = true;
                } else if (!targetObj.Get() && isElectricitySfxLooping) {
                    StopElectricity();
                }
            }
            break;
        default:
            if (MuzzleObj) {
                Lightning* beam = Beam();
                // The beam can outlast states 1 and 2: while isFiring holds, it is kept alive and
                // refreshed, and it is switched off once when firing ends.
                if (isFiring) {
                    ClearDeadTarget();
                    if (beam) {
                        beam->isActive = true;
                        beam->Step = 0;
                        RefreshBeam(*beam);
                    }
                } else if (beam && beam->isActive) {
                    beam->isActive = false;
                    beam->Step = 0;
                }
            }
            if (isElectricitySfxLooping) StopElectricity();
            break;
    }
}

void LightningEmitterController::WeaponInitialize(const WeaponData* weaponData, int index) {
    WeaponController::WeaponInitialize(weaponData, index);
    // The old effect is pooled and the handle emptied, so the next shot creates the effect of the
    // newly bound weapon.
    if (engine::Object* muzzle = MuzzleObj.Get()) ObjectPool::PutIntoPool(muzzle);
    MuzzleObj.Reset();
}

// colorLightning is registered, but RefreshBeam overwrites it, so its set value shows only until
// the first refresh.
REGISTER_COMPONENT(LightningEmitterController, FIELD(muzzlePoint), FIELD(defaultBurstInterval),
                   FIELD(clickBurstInterval), FIELD(burstLength), FIELD(maxHitEffects),
                   FIELD(stackFadeTimeMax), FIELD(stacksMax), FIELD(beamWidthDeafult), FIELD(beamWidthMax),
                   FIELD(sustainTimeMax), FIELD(colorLightning), FIELD(colorDeafult), FIELD(colorMax));
