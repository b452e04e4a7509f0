/*
 * Casts rays from a finger or the mouse into the scene and tells what they meet. The point and
 * object queries share Cast and rule out a bad index or a covering interface before it, and a miss
 * ends in a zero vector or null.
 */
#include "hero/TouchRay.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "hero/InputControl.h"

namespace TouchRay {

bool Phase(int index, std::initializer_list<engine::TouchPhase> phases) {
    // An index is a place in the current touch list, so with too few fingers down the answer is
    // false and GetTouch is not called.
    if (index < 0 || index >= engine::Input::touchCount()) return false;
    const engine::TouchPhase p = engine::Input::GetTouch(index).phase;
    for (engine::TouchPhase q : phases)
        if (p == q) return true;
    return false;
}

bool OverUi(int index) {
    if (index < 0 || index >= engine::Input::touchCount()) return false;
    // The event system is asked by finger id, not by the index in the touch list.
    return engine::EventSystem::IsPointerOverGameObject(engine::Input::GetTouch(index).fingerId);
}

// Without a main camera the cast counts as a miss and hit stays untouched, so callers read it only
// after true.
bool Cast(const glm::vec2& screen, int mask, engine::RaycastHit& hit) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return false;
    const engine::Ray ray = cam->ScreenPointToRay(screen);
    return engine::Physics::Raycast(ray.origin, ray.direction, hit, InputControl::RayLength, mask);
}

engine::Object* HitObject(const engine::RaycastHit& hit) {
    return hit.collider ? hit.collider->gameObject() : nullptr;
}

glm::vec3 TouchPoint(int index, int mask, bool checkUi) {
    if (index < 0 || index >= engine::Input::touchCount()) return glm::vec3(0.f);
    if (checkUi && OverUi(index)) return glm::vec3(0.f);
    engine::RaycastHit hit;
    if (!Cast(engine::Input::GetTouch(index).position, mask, hit)) return glm::vec3(0.f);
    return hit.point;
}

engine::Object* TouchObject(int index, int mask) {
    // Unlike in TouchPoint, the interface blocks this query without being asked to.
    if (index < 0 || index >= engine::Input::touchCount() || OverUi(index)) return nullptr;
    engine::RaycastHit hit;
    if (!Cast(engine::Input::GetTouch(index).position, mask, hit)) return nullptr;
    return HitObject(hit);
}

engine::Object* MouseObject(int mask) {
    if (engine::EventSystem::IsPointerOverGameObject(-1)) return nullptr;
    engine::RaycastHit hit;
    if (!Cast(engine::Input::mousePosition(), mask, hit)) return nullptr;
    return HitObject(hit);
}

}  // namespace TouchRay
