#pragma once
#include "engine/core/Behaviour.h"
#include "engine/resource/Reflect.h"
#include "engine/routine/Routine.h"

// A ticking spinner: every skipTime scaled seconds the object jumps skipAngle degrees clockwise.
class FLRotateSkip : public engine::Behaviour {
    ENGINE_REFLECTABLE(FLRotateSkip);

public:
    float skipTime = 0.1f;
    float skipAngle = 45;

protected:
    void Start() override;

private:
    engine::Routine Skip();
};
