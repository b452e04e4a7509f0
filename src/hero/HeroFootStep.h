#pragma once
#include "engine/core/Behaviour.h"

// The hero's alternating footstep sounds, at a rate that follows its walking speed.
class HeroFootStep : public engine::Behaviour {
public:
    int RunStepIndex = 1;
    int RunStepMax = 2;
    float StepInterval = 0.2f;
    float StepIntervalMax = 0.2f;

    // One step: "HeroRun" + RunStepIndex, then the other foot; silent until network time is known.
    void PlayHeroFootStepSound_Run();

protected:
    void Update() override;
};
