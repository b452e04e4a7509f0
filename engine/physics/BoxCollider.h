/*
 * A box-shaped collider whose size starts at one on each axis.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    glm::vec3 size{1.f};

    ColliderGeometry geometry() const override;
};

}  // namespace engine
