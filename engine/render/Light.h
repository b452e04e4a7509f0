#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

// A directional light shining along its object's forward axis.
class Light : public Behaviour {
public:
    glm::vec4 color{1.f};
    float intensity = 1;
    float shadowStrength = 1;

    static Light* main();  // the first enabled light
};

// Scene-wide lighting values.
class RenderSettings {
public:
    static float ambientIntensity() { return ambientIntensity_; }
    static void setAmbientIntensity(float v) { ambientIntensity_ = v; }
    static void ResetStatics() { ambientIntensity_ = 0.35f; }

private:
    static inline float ambientIntensity_ = 0.35f;
};

}  // namespace engine
