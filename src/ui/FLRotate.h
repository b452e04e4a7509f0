#pragma once
#include "engine/core/Behaviour.h"
#include "engine/resource/Reflect.h"

// Turns its object clockwise about its own z axis, rotateSpeed degrees per scaled second.
class FLRotate : public engine::Behaviour {
    ENGINE_REFLECTABLE(FLRotate);

public:
    float rotateSpeed = 300;

protected:
    void Update() override;
};
