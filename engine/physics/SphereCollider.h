/*
 * Declares a sphere collider whose radius is given before scaling.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;

    ColliderGeometry geometry() const override;
};

}  // namespace engine
