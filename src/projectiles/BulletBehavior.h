#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/resource/Reflect.h"

namespace engine {
class Rigidbody;
}

// A plain physical bullet of the stand-alone shooter: its own rigid body carries it. It deals no
// damage and is not pooled. It freezes a short time after it was fired where straight flight
// would have brought it, sticks at the first enemy it touches, pushes ragdoll parts at most once
// per hit interval, and is destroyed when its life ends.
class BulletBehavior : public engine::Behaviour {
    ENGINE_REFLECTABLE(BulletBehavior);

public:
    engine::Handle<engine::Rigidbody> rb;
    float hitInterval = 1;
    float hitTimer = 0;
    float initialSpeed = 200;
    float scatteringAngle = 0;
    glm::vec3 initialVelocity{0.f};
    glm::vec3 scatteringDir{0, 0, 1};
    float scatteringYCoe = 0;
    glm::quat volleyOffset{1, 0, 0, 0};
    glm::quat playerDir{1, 0, 0, 0};
    glm::quat aimingHigh{1, 0, 0, 0};
    float aimingHighAngle = 0;
    glm::vec3 initialPos{0.f};
    glm::vec3 bulletInitialVelocity{0.f};
    bool gaussianDistribution = false;
    float bulletLifeTime = 2;
    float bulletLifeTimer = 0;
    float bulletSelfDestroyTime = 0.1f;
    float bulletSelfDestroyTimer = 0;
    std::string bulletImpactPrefab;  // template path; empty: no effect
    engine::Handle<engine::Object> bulletImpact;
    std::string bulletSelfDestroyPrefab;
    engine::Handle<engine::Object> bulletSelfDestroy;
    bool isSelfDestroyed = false;

protected:
    friend struct BulletBehaviorTestAccess;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void SelfDestroy();  // the freeze
    void Stop();         // still, kinematic, its box collider off
};
