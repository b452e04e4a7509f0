#pragma once
#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"

// The black stage-change fade. Its animation calls the handlers below; while the screen is black
// the old field is swapped for the new one, and when it clears the fighting resumes.
class ChangeStageAnimation : public engine::Behaviour {
public:
    // True from the black moment until the black lifts: pickups, fade-outs and leftover shots
    // hurry or vanish.
    inline static bool MapSwitchFlag = false;
    static void ResetStatics() { MapSwitchFlag = false; }

    // The animation's timing (its events in order; BlackReady before BlackOver, Over last).
    static constexpr float BlackReadyTime = 0.5f;
    static constexpr float BlackOverTime = 1.0f;
    static constexpr float NearlyOverTime = 1.2f;
    static constexpr float OverTime = 1.5f;

    void BlackStart() {}
    void BlackReady();
    void ChangeAnimationNearlyOver();
    void BlackOver();
    void ChangeAnimationOver();

protected:
    virtual void BlackOverDoSth();
    void OnEnable() override;

private:
    engine::Routine Play();
    // The hero weapon's aim marker shows again when the black lifts.
    static void ShowSightBead();
    void ShowBlack(bool shown);
};
