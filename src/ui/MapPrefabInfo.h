#pragma once
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"

// A battle map's own lighting, set on the map light each time the map's object is activated.
class MapPrefabInfo : public engine::Behaviour {
public:
    glm::vec4 MainLightColor{1, 0.9098039f, 0.77254903f, 1};  // (255, 232, 197)
    float MainLightIntensity = 1.11f;
    float MainLightShadowIntensity = 0.6f;
    float GlobalLightIntensity = 1.2f;
    int ProfileIndex = 0;  // negative keeps the previous map's profile

protected:
    void OnEnable() override;
};
