/*
 * Steps a world by hand and checks in which frame each kind of wait lets a routine go on, and what
 * ends a routine early. Small coroutines write to the log of a Host component, each entry prefixed
 * with the frame number, so one comparison checks both order and timing. A routine runs up to its
 * first wait inside StartCoroutine, before any step, which is why many logs begin in frame 0. The
 * fixture sets the fixed step to the same 1/64 second as its frames, so the expected frame numbers
 * come out exact.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace {

using engine::Routine;
using engine::World;

struct Host : engine::Behaviour {
    std::vector<std::string> log;
    // Joins frame and text, so "scaled" noted in frame 16 is stored as "16:scaled".
    void Note(const std::string& s) { log.push_back(std::to_string(engine::Time::frameCount()) + ":" + s); }
    void LateUpdate() override { late = engine::Time::frameCount(); }
    // Starts at -1, a value no frame has, so that a LateUpdate that never ran cannot be mistaken
    // for one in frame 0.
    int64_t late = -1;
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<World>(std::make_unique<engine::ManualClock>());
        // A frame at normal speed advances time by exactly one fixed step, so a single frame is
        // enough to reach a fixed update.
        engine::Time::setFixedDeltaTime(1.f / 64);
        host = world->CreateObject("host")->AddComponent<Host>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(1.0 / 64);  // exact in binary
    }
    std::unique_ptr<World> world;
    // A plain pointer to a component that lives in the world; it must not be used once its object
    // has been destroyed.
    Host* host = nullptr;
};

Routine WaitScaled(Host* h, float seconds) {
    h->Note("begin");
    co_await engine::WaitForSeconds{seconds};
    h->Note("scaled");
}

Routine WaitReal(Host* h, float seconds) {
    co_await engine::WaitForSecondsRealtime{seconds};
    h->Note("real");
}

TEST_F(RoutineTest, RunsAtOnceUntilTheFirstWait) {
    host->StartCoroutine(WaitScaled(host, 0.5f));
    EXPECT_EQ(host->log, (std::vector<std::string>{"0:begin"}));
}

struct WaitCase {
    const char* name;
    float timeScale;
    bool realtime;
    // Half a second is 32 frames of 1/64. Scaled time makes that 64 frames at half speed and 16 at
    // double speed, while the realtime wait takes 32 whatever the scale.
    int framesUntilResume;  // -1: never within the test
};
// Keeps test names stable for CTest (the default prints raw bytes).
void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.name;
}

class WaitUnderTimeScale : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitUnderTimeScale, ResumesWhenItsClockHasRun) {
    const WaitCase& c = GetParam();
    engine::Time::setTimeScale(c.timeScale);
    if (c.realtime)
        host->StartCoroutine(WaitReal(host, 0.5f));
    else
        host->StartCoroutine(WaitScaled(host, 0.5f));
    // Drops the "begin" entry of the scaled routine, so that any entry found below means the wait
    // is over.
    host->log.clear();
    int resumedAt = -1;
    // 128 frames are two seconds, twice the longest expected wait; a routine that has not resumed
    // by then leaves resumedAt at -1.
    for (int f = 1; f <= 128 && resumedAt < 0; ++f) {
        Frames(1);
        if (!host->log.empty()) resumedAt = f;
    }
    EXPECT_EQ(resumedAt, c.framesUntilResume);
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, WaitUnderTimeScale,
    ::testing::Values(WaitCase{"ScaledAtOne", 1, false, 32}, WaitCase{"ScaledAtHalf", 0.5f, false, 64},
                      WaitCase{"ScaledAtTwo", 2, false, 16}, WaitCase{"ScaledPaused", 0, false, -1},
                      WaitCase{"RealAtOne", 1, true, 32}, WaitCase{"RealPaused", 0, true, 32}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, PausedWaitGoesOnWhereItStoppedWhenTimeRunsAgain) {
    host->StartCoroutine(WaitScaled(host, 0.5f));
    Frames(16);  // a quarter second
    engine::Time::setTimeScale(0);
    Frames(200);
    EXPECT_EQ(host->log.size(), 1u);
    engine::Time::setTimeScale(1);
    // 16 + 15 frames make 31/64 of a second, one frame short of the half second; the next one
    // completes it. Paused frames still count as frames, hence 16 + 200 + 15 + 1 = 232.
    Frames(15);
    EXPECT_EQ(host->log.size(), 1u);
    Frames(1);
    EXPECT_EQ(host->log.back(), "232:scaled");
}

// The counter belongs to the caller and must outlive every step in which this routine can still
// run.
Routine Counter(Host*, int* count) {
    for (;;) {
        ++*count;
        co_await engine::NextFrame{};
    }
}

TEST_F(RoutineTest, DeactivationEndsRoutinesAndReactivationDoesNotRevive) {
    int count = 0;
    auto handle = host->StartCoroutine(Counter(host, &count));
    Frames(3);
    // One count from the start itself and one for each of the three frames.
    EXPECT_EQ(count, 4);
    host->gameObject()->SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    host->gameObject()->SetActive(true);
    Frames(3);
    EXPECT_EQ(count, 4);
}

TEST_F(RoutineTest, DisablingTheBehaviourKeepsItsRoutines) {
    int count = 0;
    host->StartCoroutine(Counter(host, &count));
    host->setEnabled(false);
    Frames(2);
    // One count at the start plus two frames run while disabled.
    EXPECT_EQ(count, 3);
}

TEST_F(RoutineTest, DestroyEndsRoutinesAndStartingOnAnInactiveObjectIsRefused) {
    int count = 0;
    auto handle = host->StartCoroutine(Counter(host, &count));
    world->Destroy(host->gameObject());
    Frames(1);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(world->routines().runningCount(), 0u);

    auto* other = world->CreateObject("other")->AddComponent<Host>();
    other->gameObject()->SetActive(false);
    // The refusal shows as an empty handle.
    EXPECT_FALSE(other->StartCoroutine(Counter(other, &count)));
    EXPECT_EQ(world->routines().runningCount(), 0u);
}

TEST_F(RoutineTest, RestartDoesNotCancelAnEarlierRunAndStopEndsOnlyOne) {
    host->StartCoroutine(WaitScaled(host, 0.25f));
    Frames(8);
    // Starts in frame 8 and would be due in frame 24, while the first run is due in frame 16. The
    // last 16 frames go on to frame 32, so a second run that was still alive would have left its
    // entry.
    auto second = host->StartCoroutine(WaitScaled(host, 0.25f));
    Frames(8);  // the first one is due now
    host->StopCoroutine(second);
    Frames(16);
    EXPECT_EQ(host->log, (std::vector<std::string>{"0:begin", "8:begin", "16:scaled"}));
}

Routine Child(Host* h) {
    h->Note("child-begin");
    co_await engine::WaitForSeconds{0.25f};
    h->Note("child-end");
}

Routine Parent(Host* h) {
    h->Note("parent-begin");
    co_await Child(h);
    h->Note("parent-end");
}

TEST_F(RoutineTest, NestedRoutineIsAwaited) {
    host->StartCoroutine(Parent(host));
    Frames(20);
    // The parent resumes in the frame after its child ends (it comes earlier in start order).
    EXPECT_EQ(host->log,
              (std::vector<std::string>{"0:parent-begin", "0:child-begin", "16:child-end", "17:parent-end"}));
}

Routine Immediate(Host* h) {
    h->Note("immediate");
    // Without this statement the function would not be a coroutine at all, as it contains no wait.
    co_return;
}

Routine ParentOfImmediate(Host* h) {
    co_await Immediate(h);
    h->Note("after");
}

// Both entries carry frame 0: awaiting a child that has already finished continues in the same
// call, without costing the parent a frame.
TEST_F(RoutineTest, NestedRoutineThatEndsAtOnceDoesNotWait) {
    host->StartCoroutine(ParentOfImmediate(host));
    EXPECT_EQ(host->log, (std::vector<std::string>{"0:immediate", "0:after"}));
}

Routine EndOfFrame(Host* h) {
    co_await engine::WaitForEndOfFrame{};
    // late equals the current frame only if LateUpdate has already run in it.
    h->Note(h->late == engine::Time::frameCount() ? "eof-after-late" : "eof-before-late");
}

TEST_F(RoutineTest, EndOfFrameComesAfterLateUpdate) {
    Frames(1);
    host->StartCoroutine(EndOfFrame(host));
    Frames(1);
    EXPECT_EQ(host->log, (std::vector<std::string>{"2:eof-after-late"}));
}

Routine Until(Host* h, const bool* flag) {
    // Captures the pointer, not the value, so a later change by the test is seen at the next
    // check.
    co_await engine::WaitUntil{[flag] { return *flag; }};
    h->Note("until");
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrame) {
    bool flag = false;
    host->StartCoroutine(Until(host, &flag));
    Frames(5);
    EXPECT_TRUE(host->log.empty());
    flag = true;
    Frames(1);
    EXPECT_EQ(host->log, (std::vector<std::string>{"6:until"}));
}

struct ManualOp : engine::AsyncOperation {
    bool done = false;
    bool isDone() const override { return done; }
};

// The operation is taken by value so that the suspended coroutine holds its own share and keeps it
// alive.
Routine AwaitOp(Host* h, std::shared_ptr<ManualOp> op) {
    co_await op;
    h->Note("op");
}

TEST_F(RoutineTest, AsyncOperationResumesTheRoutineOnceDone) {
    auto op = std::make_shared<ManualOp>();
    host->StartCoroutine(AwaitOp(host, op));
    Frames(3);
    EXPECT_TRUE(host->log.empty());
    op->done = true;
    Frames(1);
    EXPECT_EQ(host->log, (std::vector<std::string>{"4:op"}));
}

Routine SelfDeactivate(Host* h) {
    co_await engine::NextFrame{};
    h->gameObject()->SetActive(false);  // ends this very routine while it runs
    // Still reached: the routine is marked as ended but its frame has to last until the next wait
    // hands control back.
    h->Note("after-deactivate");
    co_await engine::NextFrame{};
    h->Note("never");
}

TEST_F(RoutineTest, RoutineThatEndsItselfIsFreedSafely) {
    host->StartCoroutine(SelfDeactivate(host));
    Frames(3);
    EXPECT_EQ(host->log, (std::vector<std::string>{"1:after-deactivate"}));
    EXPECT_EQ(world->routines().runningCount(), 0u);
}

Routine Throws(Host* h) {
    co_await engine::NextFrame{};
    h->Note("throwing");
    throw std::runtime_error("boom");
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
    int count = 0;
    host->StartCoroutine(Throws(host));
    // Started after the throwing routine on purpose. Its count of 4, one at the start and three
    // frames, shows that the exception did not cut short the frame in which it was thrown.
    host->StartCoroutine(Counter(host, &count));
    Frames(3);
    EXPECT_EQ(host->log, (std::vector<std::string>{"1:throwing"}));
    EXPECT_EQ(count, 4);
}

Routine FixedWaiter(Host* h) {
    co_await engine::WaitForFixedUpdate{};
    h->Note(engine::Time::inFixedTimeStep() ? "in-fixed" : "outside");
}

TEST_F(RoutineTest, FixedWaitResumesInTheFixedStepAndNotWhilePaused) {
    engine::Time::setTimeScale(0);
    host->StartCoroutine(FixedWaiter(host));
    // With time stopped no fixed step takes place, so these four frames leave the routine waiting;
    // it resumes in frame 5, the first with running time.
    Frames(4);
    EXPECT_TRUE(host->log.empty());
    engine::Time::setTimeScale(1);
    Frames(1);
    EXPECT_EQ(host->log, (std::vector<std::string>{"5:in-fixed"}));
}

}  // namespace
