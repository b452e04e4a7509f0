#pragma once
#include "battle/BattleManager.h"

// The countdown of a staged battle's stage: how it starts when a stage loads and what each frame
// of it brings.
class StageTimer {
public:
    enum class Outcome {
        Running,
        RunningOut,  // passed below 9 s in this frame: the running-out voice
        Cleared,     // ran out on a Defence map: the stage is held
        TimedOut     // ran out elsewhere: the battle is lost
    };
    static constexpr float RunningOutSeconds = 9;

    // One frame of a running timer: `EndTimer` falls by `dt`.
    static Outcome Tick(float& EndTimer, float dt, BattleManager::BossStateType type);

    // The timer when stage `stageId` loads: Speed and Defence maps set it once, at stage 1, and
    // let it run across stages; the others restart it with every stage. 0 without a timer.
    static float AtStageLoad(float EndTimer, bool timerActive, BattleManager::BossStateType type, int stageId,
                             int timeLimit);
};
