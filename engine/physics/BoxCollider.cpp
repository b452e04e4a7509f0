/*
 * Reports a box collider's size as geometry, without its centre or any scale, and registers its
 * fields under the name BoxCollider.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/resource/TypeRegistry.h"

namespace engine {

ColliderGeometry BoxCollider::geometry() const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Box;
    g.size = size;
    return g;
}

}  // namespace engine

REGISTER_COMPONENT_NAMED(engine::BoxCollider, "BoxCollider", FIELD(size), FIELD(center), FIELD(isTrigger),
                         FIELD(bounciness), FIELD(friction));
