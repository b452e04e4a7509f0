/*
 * Places the object at a random x on activation, then lets Update drive x from startPos.x to 0
 * while y and z stay at their starting values.
 */
#include "ui/TrailRandomOffset.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(TrailRandomOffset);

void TrailRandomOffset::Awake() {
    startPos = transform()->localPosition();
    RandomOffset();
}

void TrailRandomOffset::OnEnable() {
    RandomOffset();
}

void TrailRandomOffset::RandomOffset() {
    // A random value of 0.5 gives x = -1.5.
    transform()->setLocalPosition({engine::Random::Value() * -3.f, startPos.y, startPos.z});
}

void TrailRandomOffset::Update() {
    transform()->setLocalPosition(
        {glm::mix(startPos.x, 0.f, std::clamp(t, 0.f, 1.f)), startPos.y, startPos.z});
    // At 60 frames per second t grows by 0.1 a frame; past 1 the clamp holds x at 0.
    t += 6 * engine::Time::deltaTime();
}
