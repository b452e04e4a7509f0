/*
 * Describes a sphere by its unscaled radius and registers the collider's fields by name;
 * ScaledGeometry::From applies the object's scale.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/resource/TypeRegistry.h"

namespace engine {

ColliderGeometry SphereCollider::geometry() const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Sphere;
    g.radius = radius;
    return g;
}

}  // namespace engine

REGISTER_COMPONENT_NAMED(engine::SphereCollider, "SphereCollider", FIELD(radius), FIELD(center),
                         FIELD(isTrigger), FIELD(bounciness), FIELD(friction));
