#pragma once
#include <glm/glm.hpp>

namespace engine {

// An axis-aligned rectangle: its lower-left corner and its size (y up).
struct Rect {
    glm::vec2 min{0.f};
    glm::vec2 size{0.f};

    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    float width() const { return size.x; }
    float height() const { return size.y; }
    // Edges count as inside; a rect of negative size contains nothing.
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace engine
