#pragma once

#include <initializer_list>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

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
// Where the ray through touch `index` meets `mask` (zero for no such touch, a touch over the
// interface when `checkUi`, or no hit).
glm::vec3 TouchPoint(int index, int mask, bool checkUi);
// The object the ray through touch `index` meets in `mask`; none over the interface.
engine::Object* TouchObject(int index, int mask);
// The object the ray through the mouse meets in `mask`; none over the interface.
engine::Object* MouseObject(int mask);
}  // namespace TouchRay
