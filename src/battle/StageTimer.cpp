/*
 * Counts down the caller's timer and chooses its value at stage load, keeping no state of its own.
 */
#include "battle/StageTimer.h"

using Type = BattleManager::BossStateType;

StageTimer::Outcome StageTimer::Tick(float& EndTimer, float dt, Type type) {
    const float before = EndTimer;
    EndTimer -= dt;
    if (EndTimer <= 0) return type == Type::Defence ? Outcome::Cleared : Outcome::TimedOut;
    // Comparing both sides of the step reports the crossing once: 9.01 to 8.99 gives RunningOut,
    // 8.99 to 8.97 gives Running.
    if (type != Type::Defence && EndTimer < RunningOutSeconds && before >= RunningOutSeconds)
        return Outcome::RunningOut;
    return Outcome::Running;
}

float StageTimer::AtStageLoad(float EndTimer, bool timerActive, Type type, int stageId, int timeLimit) {
    if (!timerActive) return 0;
    if (type == Type::Speed || type == Type::Defence) return stageId == 1 ? float(timeLimit) : EndTimer;
    return float(timeLimit);
}
