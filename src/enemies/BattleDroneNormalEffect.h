#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

// On a drone model: its running effects stop whenever the model is switched off.
class BattleDroneNormalEffect : public engine::Behaviour {
public:
    std::vector<engine::Handle<engine::Object>> Effects;

    // Every emitting particle emitter in the effects stops, and its animator is told "Hide".
    void Hide();

protected:
    void OnDisable() override { Hide(); }
};
