#include "ui/ObstacleBorder.h"

#include "engine/core/Transform.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(ObstacleBorder);

std::array<glm::vec3, 4> ObstacleBorder::Corners() const {
    if (!target) return {};
    const glm::vec3 c = target->transform()->position();
    const float x = offsets.x, y = offsets.y;
    return {c + glm::vec3(-x, y, 0), c + glm::vec3(x, y, 0), c + glm::vec3(-x, -y, 0),
            c + glm::vec3(x, -y, 0)};
}
