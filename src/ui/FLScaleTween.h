#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/resource/Reflect.h"
#include "engine/routine/Routine.h"

// A pulsing icon: after delay scaled seconds the object scales to scaleSize and back, animatTime
// each way with a sine ease-in, without end.
class FLScaleTween : public engine::Behaviour {
    ENGINE_REFLECTABLE(FLScaleTween);

public:
    float delay = 0;
    glm::vec3 scaleSize{1.0f};
    float animatTime = 0.5f;

protected:
    void Start() override;

private:
    engine::Routine Pulse();
};
