#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

class PhysicsWorld;
struct PhysicsBodyEntry;

enum class CollisionDetectionMode {
    Discrete = 0,
    Continuous = 1,
    ContinuousDynamic = 2,
    ContinuousSpeculative = 3
};

enum class ForceMode {
    Force = 0,           // continuous, mass-dependent: applied over the next fixed step
    Impulse = 1,         // instant, mass-dependent
    VelocityChange = 2,  // instant, ignores mass
    Acceleration = 5,    // continuous, ignores mass
};

enum class RigidbodyConstraints {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(int(a) | int(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints c) {
    return (int(set) & int(c)) == int(c);
}

// A simulated body made of the colliders on its object and on children without a body of their
// own. Its origin is its object's position (also the centre of mass). Dynamic bodies write their
// placement back to the transform after every fixed step; moving the transform by hand teleports
// them. Kinematic bodies follow their transform and push dynamic ones aside.
// Settings are plain fields, taken up before the next step or query.
class Rigidbody final : public Behaviour {
public:
    float mass = 1;
    float drag = 0;  // per second: velocity falls as 1 / (1 + drag * dt) per step
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    // Every continuous mode sweeps the body between steps (Bullet has one kind of sweep), and only
    // a body made of a single collider centred on it: Bullet sweeps convex bodies only.
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    ~Rigidbody() override;

    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;  // radians per second, world axes
    void setAngularVelocity(const glm::vec3& w);

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& position,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    // A sleeping body stays still until something touches, pushes or moves it.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* physics_ = nullptr;
    PhysicsBodyEntry* entry_ = nullptr;
    glm::vec3 velocity_{0.f};  // kept while the body is out of the simulation
    glm::vec3 angularVelocity_{0.f};
};

}  // namespace engine
