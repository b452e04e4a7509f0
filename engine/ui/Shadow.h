#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

// Draws a copy of the graphic on the same object behind it, shifted and tinted.
class Shadow : public Behaviour {
public:
    glm::vec4 effectColor{0.f, 0.f, 0.f, 0.5f};
    glm::vec2 effectDistance{1.f, -1.f};  // local units, y up
    bool useGraphicAlpha = true;          // the copy fades with the graphic
};

}  // namespace engine
