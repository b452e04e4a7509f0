/*
 * Each shot places a damaging Flame_Square segment and separately keeps the visible flame on the
 * muzzle burning. EmitFlame fills flameParticles and switches the emitters on, and ShootingUpdate
 * switches them off once the fire state returns to 0. WeaponInitialize drops the flame object and
 * the list, so the next shot builds both again.
 */
#include "weapons/FlamethrowerController.h"

#include <algorithm>

#include "combat/WeaponAttInfo.h"
#include "data/ObjectPool.h"
#include "data/WeaponData.h"
#include "engine/core/Transform.h"
#include "hero/HeroController.h"
#include "projectiles/Flame_Square.h"
#include "ui/BattleCameraShake.h"
#include "weapons/ThrownShot.h"

namespace {

// Walks up the parents, and root counts as below itself. A null t gives false.
bool Below(const engine::Transform* t, const engine::Transform* root) {
    for (; t; t = t->parent())
        if (t == root) return true;
    return false;
}

}  // namespace

void FlamethrowerController::FireProcess(int ChargeStepIndex) {
    FlameInitialize(ChargeStepIndex);
    FireAmmoCost(ChargeStepIndex);
    EmitFlame(ChargeStepIndex);
    // The flag keeps a held trigger from starting the loop again with every segment. The second
    // sound belongs to the same start and plays just once with it.
    if (weaponDataNow && weaponDataNow->m_OtherSfx1 != "null" && !isPlayingShootLoopSFX) {
        isPlayingShootLoopSFX = true;
        PlaySfxByType(weaponDataNow->m_OtherSfx1, true);
        PlaySfxByType(weaponDataNow->m_OtherSfx2, false);
    }
    // The burst count stays where it is, so a held trigger never reaches a burst pause.
}

void FlamethrowerController::FlameInitialize(int ChargeStepIndex) {
    // Without an active hero or a TargetDir the segment points along positive z.
    glm::quat aim(1, 0, 0, 0);
    if (HeroController::Active)
        if (engine::Object* dir = HeroController::Active->TargetDir.Get()) aim = dir->transform()->rotation();
    std::string path = ShotPath(ChargeStepIndex);
    engine::Object* obj = nullptr;
    // Take fills obj as well as returning the component, and obj is used only after the null
    // check.
    auto* flame = ThrownShot::Take<Flame_Square>(path, obj);
    if (!flame) return;
    const glm::vec3 muzzle = MuzzlePosition();
    obj->transform()->setPosition(muzzle);
    obj->transform()->setRotation(aim);
    flame->ResetProjectile();
    flame->areaLength = areaLength;
    flame->areaWidth = areaWidth;
    // The segment remembers the muzzle position of this moment, so later muzzle movement does not
    // change emitPos.
    flame->emitPos = muzzle;
    flame->ownerType = WeaponOwnerType;
    flame->WeaponAttInfoNow = WeaponAttInfoNow;
    if (WeaponAttInfoNow)
        flame->ProjectileInitialize(*WeaponAttInfoNow, DamageRate, DamageCombo, WeaponAttack,
                                    KindShotAdjust(ChargeStepIndex == 2));
}

void FlamethrowerController::EmitFlame(int ChargeStepIndex) {
    // The flame object is requested only while none is held. Later segments skip straight to the
    // emitter switch below.
    if (!MuzzleObj) {
        EmitMuzzleFlash(ChargeStepIndex);
        engine::Transform* m = muzzlePoint.Get();
        if (!m) m = transform();
        // Particles of an earlier flame object that went back to the pool belong to its next user.
        std::erase_if(flameParticles, [m](const engine::Handle<engine::ParticleEmitter>& p) {
            return !p || !Below(p->transform(), m);
        });
        for (engine::ParticleEmitter* p :
             m->gameObject()->GetComponentsInChildren<engine::ParticleEmitter>(true))
            if (std::none_of(flameParticles.begin(), flameParticles.end(),
                             [p](const engine::Handle<engine::ParticleEmitter>& h) { return h.Get() == p; }))
                flameParticles.emplace_back(p);
        // A flame object reused from the pool keeps the switch its last release left off: it
        // starts emitting as a freshly shown one does.
    }
    // Handles whose emitter is gone yield null and are skipped, and emitters already running are
    // left alone.
    for (const auto& p : flameParticles)
        if (engine::ParticleEmitter* e = p.Get(); e && !e->emitting) e->emitting = true;
}

void FlamethrowerController::ShootingUpdate() {
    // The base update runs first, so the fire state tested next is the one it leaves behind.
    WeaponController::ShootingUpdate();
    if (FireState() != 0) return;
    for (const auto& p : flameParticles)
        if (engine::ParticleEmitter* e = p.Get(); e && e->emitting) e->emitting = false;
    if (BattleCameraShake* shake = BattleCameraShake::Active) shake->ShakeFadeOut(3);
}

void FlamethrowerController::FireShake() {
    if (BattleCameraShake* shake = BattleCameraShake::Active) {
        // The strength is set before the shake starts. The index 3 must match the one
        // ShootingUpdate passes to ShakeFadeOut, or the release would fade a different shake.
        shake->ShakeValueChanged(0.3f);
        shake->Shake(3);
    }
}

void FlamethrowerController::WeaponInitialize(const WeaponData* weaponData, int index) {
    WeaponController::WeaponInitialize(weaponData, index);
    // The flame of the previous set-up goes back to the pool before its handle is reset, as the
    // handle is what leads to it. An empty MuzzleObj makes the next EmitFlame request a new flame,
    // and the cleared list is filled again there.
    if (engine::Object* o = MuzzleObj.Get()) ObjectPool::PutIntoPool(o);
    MuzzleObj.Reset();
    flameParticles.clear();
}

REGISTER_COMPONENT(FlamethrowerController, FIELD(muzzlePoint), FIELD(initialSpeed), FIELD(projectileLifeTime),
                   FIELD(defaultBurstInterval), FIELD(clickBurstInterval), FIELD(burstLength),
                   FIELD(scatteringAngle), FIELD(scatteringAngleAdd), FIELD(FireCountMax),
                   FIELD(maxHitEffects), FIELD(minHitInterval), FIELD(areaLength), FIELD(areaWidth));
