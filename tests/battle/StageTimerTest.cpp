/*
 * Checks the two stage timer rules as plain calculations, without a world or a battle. Tick takes
 * a frame's time off the caller's timer and answers whether the stage runs on, is about to run
 * out, or has ended; AtStageLoad picks the timer value a stage starts with. The battle type
 * changes both answers, so each table mixes types with values on either side of a limit.
 */
#include <gtest/gtest.h>

#include "battle/StageTimer.h"

namespace {

using Type = BattleManager::BossStateType;
using Outcome = StageTimer::Outcome;

struct TickCase {
    Type type;
    float before, dt;
    Outcome outcome;
};

class StageTimerTickTest : public ::testing::TestWithParam<TickCase> {};

TEST_P(StageTimerTickTest, CrossingNineSecondsWarnsOnceAndTheEndDependsOnTheMapType) {
    const TickCase& c = GetParam();
    float t = c.before;
    EXPECT_EQ(StageTimer::Tick(t, c.dt, c.type), c.outcome);
    // The timer is not held at zero: 12 - 20 leaves -8.
    EXPECT_FLOAT_EQ(t, c.before - c.dt);
}

// The warning needs a start at 9 or above and a result below 9: 9 to 8.9 warns, 9.5 to 9.0 does
// not yet, and 8.9 is already past it. Reaching exactly 0 ends the stage. The end wins over the
// warning, so 12 to -8 is TimedOut. Defence never warns and its end counts as Cleared.
INSTANTIATE_TEST_SUITE_P(Frames, StageTimerTickTest,
                         ::testing::Values(TickCase{Type::Normal, 9.1f, 0.2f, Outcome::RunningOut},
                                           TickCase{Type::Normal, 9, 0.1f, Outcome::RunningOut},
                                           TickCase{Type::Normal, 8.9f, 0.1f, Outcome::Running},
                                           TickCase{Type::Normal, 9.5f, 0.5f, Outcome::Running},
                                           TickCase{Type::Speed, 10, 1.5f, Outcome::RunningOut},
                                           TickCase{Type::Defence, 9.1f, 0.2f, Outcome::Running},
                                           TickCase{Type::Normal, 0.1f, 0.1f, Outcome::TimedOut},
                                           TickCase{Type::Speed, 0.05f, 0.1f, Outcome::TimedOut},
                                           TickCase{Type::Defence, 0.1f, 0.1f, Outcome::Cleared},
                                           TickCase{Type::Normal, 12, 20, Outcome::TimedOut}));

TEST(StageTimer, ARunCountingDownFromThirtyWarnsExactlyOnce) {
    float t = 30;
    int warnings = 0;
    Outcome last = Outcome::Running;
    // Steps of 0.75 are exact in binary, so frame 28 lands on 9.0 without a warning, frame 29
    // gives 8.25 and warns, and frame 40 reaches 0.
    for (int frame = 0; frame < 40 && last != Outcome::TimedOut; ++frame) {
        last = StageTimer::Tick(t, 0.75f, Type::NormalBoss);
        warnings += last == Outcome::RunningOut;
    }
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(last, Outcome::TimedOut);
}

struct LoadCase {
    Type type;
    int stage;
    bool active;
    float running;  // EndTimer before the load
    int limit;
    float expected;
};

class StageTimerLoadTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(StageTimerLoadTest, SpeedAndDefenceSetItOnceOthersEveryStage) {
    const LoadCase& c = GetParam();
    EXPECT_EQ(StageTimer::AtStageLoad(c.running, c.active, c.type, c.stage, c.limit), c.expected);
}

// On stage 2 a Speed battle keeps its running 33.5, while a Normal one swaps 12 for the new limit
// of 45. When `active` is false the running time is dropped, even for Speed on stage 2.
INSTANTIATE_TEST_SUITE_P(Loads, StageTimerLoadTest,
                         ::testing::Values(LoadCase{Type::Normal, 1, true, 0, 60, 60},
                                           LoadCase{Type::Normal, 2, true, 12, 45, 45},
                                           LoadCase{Type::Speed, 1, true, 0, 90, 90},
                                           LoadCase{Type::Speed, 2, true, 33.5f, 90, 33.5f},
                                           LoadCase{Type::Defence, 3, true, 7, 60, 7},
                                           LoadCase{Type::Speed, 2, false, 33.5f, 0, 0},
                                           LoadCase{Type::Normal, 1, false, 5, 0, 0}));

}  // namespace
