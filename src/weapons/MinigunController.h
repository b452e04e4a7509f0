#pragma once
#include <vector>

#include "engine/anim/ParticleEmitter.h"
#include "weapons/WeaponController.h"

// The minigun: every shot is a stream of bullets laid one behind the other along the line of fire,
// each spending ammunition and counting toward the burst. The barrels jump to full spin on a press
// and run down per after-frame once released; the flash object stays with the gun between shots.
class MinigunController : public WeaponController {
    ENGINE_REFLECTABLE(MinigunController);

public:
    FireMode _fireMode = FireMode::Minigun;
    int _bulletsPerVolley = 5;
    engine::Handle<engine::Transform> rotatingBarrels;
    bool isRotating = false;
    float rotatingSpeed = 10;  // degrees per after-frame
    std::vector<engine::Handle<engine::ParticleEmitter>> flashParticles;

    void WeaponStart() override;
    void ShootingUpdate() override;
    void FireProcess(int ChargeStepIndex) override;
    void FireShake() override;
    void WeaponInitialize(const WeaponData* weaponData, int index) override;

    void RotatingBarrels();
    void EmitMuzzleFlash_Minigun(int ChargeStepIndex);
    void EjectingCase();
    // Start offset of bullet i (1-based) of a shot: the distance a bullet covers in 1/n of the fire
    // interval, times (i - 1), back along the line of fire.
    glm::vec3 VolleyPosOffset(int i, const glm::quat& rotation) const;
};
