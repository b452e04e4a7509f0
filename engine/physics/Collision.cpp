/*
 * Looks up the other collider's object, transform and body on demand, giving null when the
 * collision names no collider.
 */
#include "engine/physics/Collision.h"

#include "engine/physics/Collider.h"

namespace engine {

Object* Collision::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}

Transform* Collision::transform() const {
    return collider ? collider->transform() : nullptr;
}

Rigidbody* Collision::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

}  // namespace engine
