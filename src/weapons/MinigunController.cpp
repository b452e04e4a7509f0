/*
 * Fires each shot as a string of bullets, with barrel spin, a reused muzzle flash, an ejected case
 * and a looping sound around it. FireProcess drives the shot, while ShootingUpdate reads
 * _FireState to turn the barrels and to silence the flash emitters once the state is 0. The flash
 * object and its list of emitters belong together: they are filled together on the first shot and
 * dropped together in WeaponInitialize.
 */
#include "weapons/MinigunController.h"

#include "data/ObjectPool.h"
#include "data/WeaponData.h"
#include "engine/core/Transform.h"
#include "ui/BattleCameraShake.h"

namespace {
constexpr float kFullSpin = 10;
// Each decay step keeps 97 percent of the speed: 10 becomes 9.7, then about 9.41, and after some
// 40 steps it falls below kSlowestSpin and is set to 0. Without that cutoff the barrels would
// creep on for a long time.
constexpr float kSpinDecay = 0.03f;
constexpr float kSlowestSpin = 3;  // below this the barrels stop
constexpr const char* kCasePath = "WeaponPrefab/Muzzle/case_ejection_minigun";
}  // namespace

void MinigunController::WeaponStart() {
    WeaponController::WeaponStart();
    // Set after the base start, so this weapon's own mode and bullet count are the ones that stay.
    fireMode = _fireMode;
    bulletsPerVolley = _bulletsPerVolley;
}

void MinigunController::ShootingUpdate() {
    WeaponController::ShootingUpdate();
    RotatingBarrels();
    if (_FireState != 0) return;
    for (const auto& h : flashParticles)
        if (engine::ParticleEmitter* p = h.Get(); p && p->emitting) p->emitting = false;
}

void MinigunController::RotatingBarrels() {
    auto decay = [this] {
        rotatingSpeed -= kSpinDecay * rotatingSpeed;
        if (rotatingSpeed < kSlowestSpin) rotatingSpeed = 0;
    };
    switch (_FireState) {
        case 1:
            isRotating = true;
            rotatingSpeed = kFullSpin;
            break;
        case 2:
            // State 2 holds full spin only if state 1 came before it; entered straight from a
            // released state, the barrels go on running down.
            if (isRotating)
                rotatingSpeed = kFullSpin;
            else
                decay();
            break;
        default:
            isRotating = false;
            decay();
            break;
    }
    // The turn is multiplied on the right, so it is about the barrels' own z axis, and it is added
    // once per call without regard to elapsed time.
    if (engine::Transform* b = rotatingBarrels.Get())
        b->setLocalRotation(b->localRotation() *
                            glm::angleAxis(glm::radians(rotatingSpeed), glm::vec3(0, 0, 1)));
}

void MinigunController::EmitMuzzleFlash_Minigun(int ChargeStepIndex) {
    if (!MuzzleObj) {
        // The emitters of a flash that went back to the pool belong to its next user now.
        flashParticles.clear();
        EmitMuzzleFlash(ChargeStepIndex);
        engine::Object* flash = MuzzleObj.Get();
        if (!flash) return;
        for (engine::ParticleEmitter* p : flash->GetComponentsInChildren<engine::ParticleEmitter>(true))
            flashParticles.emplace_back(p);
    }
    engine::Object* flash = MuzzleObj.Get();
    if (!flash) return;
    // ShootingUpdate switches these emitters off in state 0, so a reused flash needs them on again
    // before it is restarted.
    for (const auto& h : flashParticles)
        if (engine::ParticleEmitter* p = h.Get(); p && !p->emitting) p->emitting = true;
    flash->SetActive(false);  // restarts the flash
    flash->SetActive(true);
}

void MinigunController::EjectingCase() {
    engine::Object* c = ObjectPool::LoadFromResources(kCasePath, true);
    if (!c) return;
    engine::Transform* m = muzzlePoint.Get();
    if (!m) m = transform();
    // The shift is along the world's z axis and does not turn with the muzzle.
    c->transform()->setPosition(m->position() - glm::vec3(0, 0, 1.7f));
    c->transform()->setRotation(m->rotation());
    c->transform()->SetParent(m, true);
}

glm::vec3 MinigunController::VolleyPosOffset(int i, const glm::quat& rotation) const {
    // Guards the division below. With an interval of 0.1, a speed of 50 and 5 bullets the step is
    // 1, so the bullets start 0, 1, 2, 3 and 4 units behind the muzzle.
    if (bulletsPerVolley <= 0) return glm::vec3(0.f);
    const float step = _fireInterval() * float(initialSpeed) / float(bulletsPerVolley);
    return rotation * glm::vec3(0, 0, -step) * float(i - 1);
}

void MinigunController::FireProcess(int ChargeStepIndex) {
    EmitMuzzleFlash_Minigun(ChargeStepIndex);
    EjectingCase();
    for (int i = 1; i <= bulletsPerVolley; ++i) {
        BulletInitialize(VolleyPosOffset(i, targetingRotation), glm::quat(1, 0, 0, 0), ChargeStepIndex);
        FireAmmoCost(ChargeStepIndex);
        burstCount += 1;
    }
    // The flag keeps later shots from starting the loop again while it is still set.
    if (weaponDataNow && !isPlayingShootLoopSFX) {
        isPlayingShootLoopSFX = true;
        PlaySfxByType(weaponDataNow->m_OtherSfx1, true);
    }
}

void MinigunController::FireShake() {
    // An angle of 3 gives 0.05 and 4 gives 0.1; anything wider jumps straight to 0.15, which is
    // also the ceiling.
    float value = (_scatteringAngle() - 3) * 0.05f + 0.05f;
    if (value > 0.1f) value = 0.15f;
    if (BattleCameraShake* shake = BattleCameraShake::Active) {
        shake->ShakeValueChanged(value);
        shake->Shake(0);
    }
}

void MinigunController::WeaponInitialize(const WeaponData* weaponData, int index) {
    WeaponController::WeaponInitialize(weaponData, index);
    // The flash is handed back while the handle still refers to it; the emitter list goes too,
    // since it points into that flash.
    if (engine::Object* flash = MuzzleObj.Get()) ObjectPool::PutIntoPool(flash);
    MuzzleObj.Reset();
    flashParticles.clear();
}

REGISTER_COMPONENT(MinigunController, FIELD(muzzlePoint), FIELD(initialSpeed), FIELD(projectileLifeTime),
                   FIELD(defaultBurstInterval), FIELD(clickBurstInterval), FIELD(burstLength),
                   FIELD(scatteringAngle), FIELD(scatteringAngleAdd), FIELD(scatteringAngleHalfAddChances),
                   FIELD(FireCountMax), FIELD(scatteringYCoe), FIELD(aimingHighAngle),
                   FIELD(gaussianDistribution), FIELD(maxHitEffects), FIELD(isEfxRespective),
                   FIELD(FireStepDefault), FIELD(FireStepMax), FIELD(ClearFireStepTimeMax),
                   FIELD(minHitInterval), FIELD(_bulletsPerVolley), FIELD(rotatingBarrels),
                   FIELD(rotatingSpeed));
