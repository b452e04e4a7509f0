/*
 * Answers touch and ray questions for the battle and moves a marker to where the player touches
 * the ground. The touch queries mostly forward to InputControl and the casts go through TouchRay.
 * The GetTouch methods check finger 0 first and cast only if it is in the right phase. Update
 * takes that path each frame: the ground point goes through the battle camera to pixels, then
 * through the canvas scale to the marker's anchored position.
 */
#include "ui/FingerControl.h"

#include <initializer_list>

#include "battle/BattleManager.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/resource/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "hero/InputControl.h"
#include "hero/TouchRay.h"

using TouchRay::Cast;
using TouchRay::Phase;

namespace {
// Turns the layer index into its mask bit and adds the enemy part bit, so a cast for another layer
// can also return an enemy part.
int ObjectMask(int LayerIndex) {
    return (1 << LayerIndex) | (1 << InputControl::EnemyPartLayer);
}

// Falls back to the main camera when there is no active battle, no camera object set on it, or no
// camera component on that object.
engine::Camera* BattleCamera() {
    if (BattleManager* bm = BattleManager::Active; bm && bm->BattleCamera)
        if (auto* cam = bm->BattleCamera->GetComponent<engine::Camera>()) return cam;
    return engine::Camera::main();
}
}  // namespace

bool FingerControl::TouchBegin() {
    return InputControl::TouchBegin();
}
bool FingerControl::TouchBegin(int index) {
    return InputControl::TouchBegin(index);
}
bool FingerControl::TouchEnd() {
    return InputControl::TouchEnd();
}
bool FingerControl::TouchEnd(int index) {
    return InputControl::TouchEnd(index);
}
// A held mouse button 0 counts as a touch, so this also answers true with no finger down;
// otherwise finger 0 decides.
bool FingerControl::TouchIng() {
    if (engine::Input::GetMouseButton(0)) return true;
    return TouchIng(0);
}
bool FingerControl::TouchIng(int index) {
    return Phase(index, {engine::TouchPhase::Moved, engine::TouchPhase::Stationary});
}
bool FingerControl::isTapOnUI() {
    return InputControl::isTapOnUI();
}

glm::vec3 FingerControl::RayhitControl(int index, int LayerIndex, bool CheckUI) const {
    return TouchRay::TouchPoint(index, 1 << LayerIndex, CheckUI);
}

// A miss returns the zero vector, the same value GetTouchPos gives when no touch began.
glm::vec3 FingerControl::RayhitControl(int LayerIndex, bool /*CheckUI*/) const {
    engine::RaycastHit hit;
    if (!Cast(engine::Input::mousePosition(), 1 << LayerIndex, hit)) return glm::vec3(0.f);
    return hit.point;
}

engine::Object* FingerControl::RayhitControl_Obj(int index, int LayerIndex) const {
    return TouchRay::TouchObject(index, ObjectMask(LayerIndex));
}

engine::Object* FingerControl::RayhitControl_Obj(int LayerIndex) const {
    return TouchRay::MouseObject(ObjectMask(LayerIndex));
}

glm::vec3 FingerControl::GetTouchPos(int LayerIndex, bool CheckUI) const {
    return TouchBegin(0) ? RayhitControl(0, LayerIndex, CheckUI) : glm::vec3(0.f);
}

// Unlike GetTouchPos this casts while finger 0 moves or rests, so it gives nothing in the frame
// the touch begins.
glm::vec3 FingerControl::GetTouchIngPos(int LayerIndex, bool CheckUI) const {
    return TouchIng(0) ? RayhitControl(0, LayerIndex, CheckUI) : glm::vec3(0.f);
}

engine::Object* FingerControl::GetTouchObj(int LayerIndex) const {
    return TouchBegin(0) ? RayhitControl_Obj(0, LayerIndex) : nullptr;
}

void FingerControl::Update() {
    const glm::vec3 p = GetTouchPos(InputControl::GroundLayer, true);
    if (p == glm::vec3(0.f)) return;  // no new touch on the ground: the marker stays
    engine::Camera* cam = BattleCamera();
    auto* rt = gameObject()->GetComponent<engine::RectTransform>();
    if (!cam || !rt) return;
    // The screen layer fills the screen with no camera of its own: its local point is the pixel
    // offset from the screen's centre in reference units.
    const glm::vec2 pixels{float(engine::Screen::width()), float(engine::Screen::height())};
    // Dividing by this factor turns screen pixels into reference units: at a scale of 2, a point
    // 200 pixels right of the centre lands at x = 100.
    const float scale = engine::Canvas::ScaleFactorFor(
        pixels, {engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight});
    rt->setAnchoredPosition((glm::vec2(cam->WorldToScreenPoint(p)) - pixels * 0.5f) / scale);
}

REGISTER_COMPONENT(FingerControl);
