#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/physics/Bounds.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct PhysicsColliderEntry;

// A collider's shape in its object's space, before the object's scale.
struct ColliderGeometry {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    glm::vec3 size{1.f};  // box
    float radius = 0.5f;  // sphere, capsule
    float height = 2.f;   // capsule, caps included
    int direction = 1;    // capsule axis: 0 x, 1 y, 2 z

    bool operator==(const ColliderGeometry&) const = default;
};

// Base of the collision volumes. It takes part in the simulation while it is enabled on an active
// object; with a Rigidbody on its object or a parent it moves with that body, otherwise it follows
// its transform. Sizes, centre, trigger switch and layer may change at any time.
// A collider with no volume (a side or radius of zero) touches nothing.
class Collider : public Behaviour {
public:
    bool isTrigger = false;
    glm::vec3 center{0.f};  // in the object's space
    float bounciness = 0;   // 0..1, averaged with the other collider's
    float friction = 0.6f;  // averaged with the other collider's

    ~Collider() override;

    virtual ColliderGeometry geometry() const = 0;
    Rigidbody* attachedRigidbody() const;  // null while the collider is out of the simulation
    Bounds bounds() const;                 // world-space box around it; empty while it is disabled
    // The point of the collider nearest to `position`; `position` itself when it lies inside.
    glm::vec3 ClosestPoint(const glm::vec3& position) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* physics_ = nullptr;
    PhysicsColliderEntry* entry_ = nullptr;
};

}  // namespace engine
