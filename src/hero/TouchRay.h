#pragma once

#include <initializer_list>

#include <glm/vec2.hpp>

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"

namespace engine {
class Object;
}

// The touch and ray steps the battle's input and the finger marker share.
namespace TouchRay {
// Whether touch `index` exists and is in one of the phases.
bool Phase(int index, std::initializer_list<engine::TouchPhase> phases);
// Whether touch `index` exists and is over the interface.
bool OverUi(int index);
// The first hit of the ray from the main camera through a screen point, within 500 units.
bool Cast(const glm::vec2& screen, int mask, engine::RaycastHit& hit);
engine::Object* HitObject(const engine::RaycastHit& hit);
}  // namespace TouchRay
