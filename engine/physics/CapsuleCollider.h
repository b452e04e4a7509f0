#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A cylinder with half-sphere caps; `height` runs from cap tip to cap tip along `direction`.
class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;
    float height = 2.f;
    int direction = 1;  // 0 x, 1 y, 2 z

    ColliderGeometry geometry() const override;
};

}  // namespace engine
