/*
 * Turns the first touch into the hero's fire state and answers touch and ray queries. UpdateInput
 * writes FireState on HeroController::Active: 1 in the frame a touch begins off the interface, 2
 * while it lasts, 0 once it ends. The ray queries go through TouchRay and report a miss as a zero
 * vector or null, so a hit exactly at the origin reads as none.
 */
#include "hero/InputControl.h"

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "hero/HeroController.h"
#include "hero/TouchRay.h"
#include "profile/Achievment.h"
#include "ui/AutoShootIcon.h"

using TouchRay::Cast;
using TouchRay::OverUi;
using TouchRay::Phase;

namespace {
// Type 1 reaches enemies and their parts, bits 19 and 11; every other value reaches turret bases
// only.
int ObjectMask(int Type) {
    if (Type == 1) return (1 << InputControl::EnemyLayer) | (1 << InputControl::EnemyPartLayer);
    return 1 << InputControl::TurretBaseLayer;
}
}  // namespace

// The mouse button is asked first, so this can be true with no finger down; the overload with an
// index reads touches only.
bool InputControl::TouchBegin() {
    if (engine::Input::GetMouseButtonDown(0)) return true;
    return TouchBegin(0);
}
bool InputControl::TouchBegin(int index) {
    return Phase(index, {engine::TouchPhase::Began});
}
bool InputControl::TouchEnd() {
    if (engine::Input::GetMouseButtonUp(0)) return true;
    return TouchEnd(0);
}
bool InputControl::TouchEnd(int index) {
    return Phase(index, {engine::TouchPhase::Ended});
}
bool InputControl::TouchIng() {
    if (engine::Input::GetMouseButton(0)) return true;
    return TouchIng(0);
}
bool InputControl::TouchIng(int index) {
    // Began counts as held too, so UpdateInput has to ask for TouchBegin first, or no press would
    // ever give state 1.
    return Phase(index,
                 {engine::TouchPhase::Began, engine::TouchPhase::Moved, engine::TouchPhase::Stationary});
}
bool InputControl::isTapOnUI() {
    return OverUi(0);
}

glm::vec3 InputControl::RayhitControl(int index, int LayerIndex, bool CheckUI) const {
    return TouchRay::TouchPoint(index, 1 << LayerIndex, CheckUI);
}

glm::vec3 InputControl::RayhitControl(int LayerIndex, bool CheckUI) const {
    if (CheckUI && engine::EventSystem::IsPointerOverGameObject(-1)) return glm::vec3(0.f);
    engine::RaycastHit hit;
    if (!Cast(engine::Input::mousePosition(), 1 << LayerIndex, hit)) return glm::vec3(0.f);
    return hit.point;
}

engine::Object* InputControl::RayhitControl_Obj(int index, int Type) const {
    return TouchRay::TouchObject(index, ObjectMask(Type));
}

engine::Object* InputControl::RayhitControl_Obj(int Type) const {
    return TouchRay::MouseObject(ObjectMask(Type));
}

glm::vec3 InputControl::GetTouchPos(int LayerIndex, bool CheckUI) const {
    return TouchBegin(0) ? RayhitControl(0, LayerIndex, CheckUI) : glm::vec3(0.f);
}

glm::vec3 InputControl::GetTouchIngPos(int LayerIndex, bool CheckUI) const {
    return TouchIng(0) ? RayhitControl(0, LayerIndex, CheckUI) : glm::vec3(0.f);
}

engine::Object* InputControl::GetTouchObj(int Type) const {
    return TouchBegin(0) ? RayhitControl_Obj(0, Type) : nullptr;
}

void InputControl::UpdateInput() {
    if (!InputEnable) return;
    HeroController* H = HeroController::Active;
    if (!H) return;
    if (TouchBegin(0)) {
        if (isTapOnUI()) {
            H->FireState = 0;
        } else {
            H->FireState = 1;
            AutoShootIcon::ResetTime();
            Achievment::UpdateAchievment(Achievment::Type(16), -1, -1, -1, 1);  // TapAttackTimes
        }
    } else if (TouchEnd(0)) {
        H->FireState = 0;
    } else if (TouchIng(0)) {
        // Over the interface FireState keeps its last value, so a finger sliding from the field
        // onto a button does not release the trigger.
        if (isTapOnUI()) return;
        AutoShootIcon::ResetTime();
        H->FireState = 2;
    } else if (!AutoShootIcon::AutoShootActive) {
        // Reached with no touch: the trigger is released, unless auto-shoot is active, when
        // FireState is left as it is.
        H->FireState = 0;
    }
}
