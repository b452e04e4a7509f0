#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Collider;
class Object;
class Rigidbody;
class Transform;

struct ContactPoint {
    glm::vec3 point{0.f};   // on the other collider's surface
    glm::vec3 normal{0.f};  // from the other collider towards this one
    float separation = 0;   // negative while they overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What a behaviour is told about a collision. The pointers are good for the call only.
struct Collision {
    Collider* collider = nullptr;  // the other one
    std::vector<ContactPoint> contacts;
    glm::vec3 relativeVelocity{0.f};  // the other's velocity minus this one's, before the step

    Object* gameObject() const;
    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

}  // namespace engine
