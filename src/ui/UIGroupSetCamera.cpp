/*
 * Swaps the battle camera's culling mask out on enable and back on disable.
 */
#include "ui/UIGroupSetCamera.h"

#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(UIGroupSetCamera, FIELD(BattleCamera));

void UIGroupSetCamera::OnEnable() {
    engine::Camera* camera = BattleCamera.Get();
    if (!camera) return;
    // 0 means nothing is remembered yet; the mask must be read before it is cleared.
    if (BaseMask == 0) BaseMask = camera->cullingMask;
    camera->cullingMask = 0;
}

void UIGroupSetCamera::OnDisable() {
    if (engine::Camera* camera = BattleCamera.Get()) camera->cullingMask = BaseMask;
}
