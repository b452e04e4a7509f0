/*
 * Reports a capsule collider's radius, height and axis as geometry, without its centre or any
 * scale, and registers its fields under the name CapsuleCollider.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/resource/TypeRegistry.h"

namespace engine {

ColliderGeometry CapsuleCollider::geometry() const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Capsule;
    g.radius = radius;
    g.height = height;
    g.direction = direction;
    return g;
}

}  // namespace engine

REGISTER_COMPONENT_NAMED(engine::CapsuleCollider, "CapsuleCollider", FIELD(radius), FIELD(height),
                         FIELD(direction), FIELD(center), FIELD(isTrigger), FIELD(bounciness),
                         FIELD(friction));
