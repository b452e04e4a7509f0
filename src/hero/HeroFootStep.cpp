/*
 * Plays the hero's footsteps on a timer that runs down faster the faster the hero moves; when it
 * runs out, one sound plays and the foot changes.
 */
#include "hero/HeroFootStep.h"

#include <cmath>
#include <string>

#include "battle/BattleManager.h"
#include "data/Global.h"
#include "engine/core/Time.h"
#include "engine/resource/TypeRegistry.h"
#include "hero/HeroActionManager.h"
#include "profile/WebTime.h"

void HeroFootStep::Update() {
    float a = 0;
    if (BattleManager::Active && BattleManager::Active->NextStageAnimationFlag)
        a = 3;  // the stage-change walk keeps its own pace
    else if (const HeroActionManager* m = HeroActionManager::Active)
        a = std::abs(m->nowSpeed);
    if (a > 0) {
        // At speed 3 the timer loses 1.5 a second, so an interval of 0.2 gives a step about every
        // 0.13 seconds.
        StepInterval -= a * 0.5f * engine::Time::deltaTime();
        if (StepInterval < 0) {
            // Adding keeps the overshoot, so the rate holds at uneven frame times.
            StepInterval += StepIntervalMax;
            PlayHeroFootStepSound_Run();
        }
    } else {
        // Standing: the next step starts at once and with the first foot.
        StepInterval = 0;
        RunStepIndex = 1;
    }
}

void HeroFootStep::PlayHeroFootStepSound_Run() {
    if (!WebTime::GetNetTimeOver) return;
    Global::PlaySFX("HeroRun" + std::to_string(RunStepIndex), true, false, 1);
    if (++RunStepIndex > RunStepMax) RunStepIndex = 1;
}

REGISTER_COMPONENT(HeroFootStep, FIELD(StepIntervalMax));
