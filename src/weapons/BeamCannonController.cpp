/*
 * Fires one pooled Beam per shot and lays both beam and muzzle flash along the direction from
 * HeroAimRotation. FireProcess settles the charge step first, because the step then selects the
 * beam, the ammo cost and the flash.
 */
#include "weapons/BeamCannonController.h"

#include <glm/geometric.hpp>

#include "combat/WeaponAttInfo.h"
#include "data/ObjectPool.h"
#include "data/WeaponData.h"
#include "enemies/EnemyController.h"
#include "engine/core/Transform.h"
#include "hero/HeroController.h"
#include "projectiles/Beam.h"
#include "projectiles/ShotLog.h"

namespace {
constexpr int kStepTwoWeaponID = 28;
}  // namespace

void BeamCannonController::FireProcess(int ChargeStepIndex) {
    int step = ChargeStepIndex;
    // The draw is made just for a step-1 shot of this weapon. DamageRate has to change before
    // BeamInitialize, which hands it to the beam.
    if (step == 1 && WeaponID() == kStepTwoWeaponID && Chance(float(SetValue(int(WeaponAtt::SpecValue3))))) {
        DamageRate = float(SetValue(int(WeaponAtt::ChargeStep2_DamageRate)));
        step = 2;
    }
    BeamInitialize(step);
    FireAmmoCost(step);
    burstCount += 1;
    EmitMuzzleFlash(step);
}

// Left at identity on purpose of the override: the beam and the flash take their rotation from
// HeroAimRotation instead.
void BeamCannonController::SetTargetingRotation() {
    targetingRotation = glm::quat(1, 0, 0, 0);
}

glm::quat BeamCannonController::HeroAimRotation(const glm::vec3& from) const {
    const HeroController* hero = HeroController::Active;
    if (!hero) return glm::quat(1, 0, 0, 0);
    if (const EnemyController* e = hero->EnemyTarget.Get())
        if (const engine::Object* aim = e->AimPoint.Get()) {
            const glm::vec3 p = aim->transform()->position();
            // Taking the height of the muzzle removes any pitch: from (0, 1, 0) to an aim point at
            // (3, 2, 4) gives (3, 0, 4), normalised to (0.6, 0, 0.8).
            const glm::vec3 d = glm::vec3(p.x, from.y, p.z) - from;  // level
            // An aim point straight above or below the muzzle leaves no level direction, and
            // normalising a zero vector would give NaN.
            if (glm::length(d) > 1e-6f) return engine::Transform::LookRotation(glm::normalize(d));
            return glm::quat(1, 0, 0, 0);
        }
    // Reached with no target, and also when the target has no aim point.
    if (const engine::Object* dir = hero->TargetDir.Get()) return dir->transform()->rotation();
    return glm::quat(1, 0, 0, 0);
}

void BeamCannonController::BeamInitialize(int ChargeStepIndex) {
    SetTargetingRotation();
    if (!weaponDataNow) return;
    const std::string path = ShotPath(ChargeStepIndex);
    engine::Object* obj =
        path.empty() || path == "null" ? nullptr : ObjectPool::LoadFromResources(path, true);
    if (!obj) return;
    auto* beam = obj->GetComponent<Beam>();
    if (!beam) {
        ShotLog::MissingComponent(path, "Beam");
        // The object has already been taken from the pool, so it must go back before the early
        // return or it would be lost to later shots.
        ObjectPool::PutIntoPool(obj);
        return;
    }
    const glm::vec3 muzzle = MuzzlePosition();
    obj->transform()->setPosition(muzzle);
    obj->transform()->setRotation(HeroAimRotation(muzzle));
    // A pooled beam may carry state from an earlier shot, so the reset comes before this shot's
    // values are written. ProjectileInitialize comes last, with owner, muzzle position and step
    // already in place.
    beam->ResetProjectile();
    beam->ownerType = WeaponOwnerType;
    beam->WeaponAttInfoNow = WeaponAttInfoNow;
    beam->emitPos = muzzle;
    beam->ChargeStep = ChargeStepIndex;
    if (WeaponAttInfoNow)
        beam->ProjectileInitialize(*WeaponAttInfoNow, DamageRate, DamageCombo, WeaponAttack);
}

void BeamCannonController::EmitMuzzleFlash(int ChargeStepIndex) {
    if (!weaponDataNow) return;
    const std::string& path = ChargeStepIndex == 2 ? weaponDataNow->m_ChargeStep2_MuzzleFlash
                                                   : weaponDataNow->m_ChargeStep1_MuzzleFlash;
    engine::Object* flash =
        path.empty() || path == "null" ? nullptr : ObjectPool::LoadFromResources(path, true);
    // Not kept past the next shot: the flash's own lifetime takes it back to the pool.
    MuzzleObj = flash;
    if (!flash) return;
    const glm::vec3 muzzle = MuzzlePosition();
    flash->transform()->setPosition(muzzle);
    flash->transform()->setRotation(HeroAimRotation(muzzle));
    flash->transform()->setLocalScale(glm::vec3(1.0f));
}

REGISTER_COMPONENT(BeamCannonController, FIELD(muzzlePoint), FIELD(defaultBurstInterval),
                   FIELD(clickBurstInterval), FIELD(burstLength));
