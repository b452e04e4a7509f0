#pragma once
#include <glm/glm.hpp>

namespace engine {

// An axis-aligned box in world space.
struct Bounds {
    glm::vec3 center{0.f};
    glm::vec3 extents{0.f};  // half the size

    glm::vec3 size() const { return extents * 2.f; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    bool Contains(const glm::vec3& p) const {
        const glm::vec3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
};

}  // namespace engine
