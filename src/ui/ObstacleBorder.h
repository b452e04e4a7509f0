#pragma once
#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

// A pooled corner frame around a boss obstacle: four corners that follow a point of the obstacle
// at fixed offsets. It places no corner images.
class ObstacleBorder : public engine::Behaviour {
public:
    static constexpr const char* Path = "UI/UIPrefab/Battle/BattleUI/ObstacleBorder";

    engine::Handle<engine::Object> target;
    glm::vec2 offsets{1.0f, 1.0f};

    void Init(engine::Object* Target, const glm::vec2& Offsets) {
        target = Target;
        offsets = Offsets;
    }
    // World positions of the corners, upper left, upper right, lower left, lower right; none
    // (all at the origin) once the target is gone.
    std::array<glm::vec3, 4> Corners() const;
};
