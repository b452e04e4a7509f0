#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "projectiles/Explosive.h"

class EnemyController;

namespace engine {
class BoxCollider;
}

// The homing energy ball of the energy minigun and the lightning-ball gun. Launched with a random
// scatter, it turns its yaw towards its enemy every fixed step (slower the further it has to
// turn), drifts to the target's height, and bursts on the first valid object that enters its
// trigger, hitting just that one.
class Bullet_MinigunEnegy : public Explosive {
public:
    float accRate = 0;
    float BornTime = 0;
    float SpeedMax = 30;
    engine::Handle<engine::BoxCollider> bCol;
    float initialSpeed = 200;
    float scatteringAngle = 0;
    glm::quat initialRotation{1, 0, 0, 0};
    glm::vec3 scatteringDir{0, 0, 1};
    float scatteringYCoe = 0;
    glm::quat volleyAngleOffset{1, 0, 0, 0};
    glm::quat muzzleDir{1, 0, 0, 0};
    glm::quat aimingHigh{1, 0, 0, 0};
    float aimingHighAngle = 0;
    bool gaussianDistribution = false;
    float bulletLifeTime = 5;
    float bulletLifeTimer = 0;
    engine::Handle<EnemyController> EnemyTarget;
    engine::Handle<engine::Object> TargetDir;
    float RotateSpeed = 1;
    glm::vec3 LastPos{0.0f};
    glm::vec3 TargetVector3{0.0f};
    float rotateTime = 0;
    glm::vec3 EffectZFix{0, 0, 0.1f};

    void ProjectileOnEnable() override;
    using Explosive::ProjectileInitialize;
    void ProjectileInitialize(const WeaponAttInfo& weaponAttInfo, float DamageRate, int ChargeComboStack,
                              double EnemyAttack, const ShotAdjust& adjust = {}) override;
    void HideProjectile() override;
    void ResetProjectile() override;
    void ExplosiveStatusUpdate(float DeltaTime) override;
    void Detonate() override;
    void CreatExplosiveEffect() override;
    void CreatChecker() override {}

    void UpdateRotation();
    void UpdateY(float DeltaTime);
    float RandomInNormal();

protected:
    void OnTriggerEnter(engine::Collider* other) override;

private:
    void SetBoxEnabled(bool on);
    float stepNow = 0;  // the fixed step UpdateRotation works in
};
