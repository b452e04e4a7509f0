#pragma once
#include <vector>

#include "engine/anim/ParticleEmitter.h"
#include "weapons/WeaponController.h"

// The flamethrower: while the trigger is held it lays down one flame segment per fire interval,
// with no burst pauses, and keeps its flame object on the muzzle, whose particles go on and off
// with the trigger; the release also fades its camera shake.
class FlamethrowerController : public WeaponController {
    ENGINE_REFLECTABLE(FlamethrowerController);

public:
    float areaLength = 15;
    float areaWidth = 5;
    // The particles under the muzzle point since the flame object came.
    std::vector<engine::Handle<engine::ParticleEmitter>> flameParticles;

    void ShootingUpdate() override;
    void FireProcess(int ChargeStepIndex) override;
    void FireShake() override;
    void WeaponInitialize(const WeaponData* weaponData, int index) override;

    void FlameInitialize(int ChargeStepIndex);
    void EmitFlame(int ChargeStepIndex);
};
