#pragma once
#include "engine/core/Behaviour.h"

// A billboard turned to the main camera every frame; mirrored, so that its face reads right.
class LookAtCamera : public engine::Behaviour {
protected:
    void Start() override;
    void Update() override;
};
