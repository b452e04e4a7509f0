#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/resource/Reflect.h"

// On a full-screen menu group: while the group is shown the battle camera draws nothing, so the
// battle view is not drawn behind the menus. The camera's mask is remembered the first time only.
class UIGroupSetCamera : public engine::Behaviour {
    ENGINE_REFLECTABLE(UIGroupSetCamera);

public:
    engine::Handle<engine::Camera> BattleCamera;
    int BaseMask = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
