#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

// A flinch of one body part: a push on the part's rigid body (or its nearest parent body), at most
// once per minimum interval. Added to a ragdoll's object on its first non-lethal hit.
class HitReaction : public engine::Behaviour {
public:
    float minHitInterval = 0.1f;  // game seconds between two flinches
    double lastHitTime = -1e9;
    int reactions = 0;
    glm::vec3 lastForce{0.0f};
    engine::Handle<engine::Object> lastPart;

    // False when the interval has not passed since the last flinch.
    bool Hit(engine::Object* part, const glm::vec3& force);
};
