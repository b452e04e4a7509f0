/*
 * Feeds scripted pointer, mouse and back-key events into the input queue and checks what game code
 * can read after each BeginFrame. The parameterised tests replay a case frame by frame: queue the
 * frame's events, call BeginFrame, compare the visible state. The cases pin down one rule above
 * all: a touch or button shows one change per frame, so a press and release that arrive together
 * are spread over two frames. The input state is static, so the fixture resets it around each
 * test.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Input;
using engine::InputFeed;
using engine::TouchPhase;

namespace {

// One scripted event. Back ignores both id and pos, and MouseMove ignores id; the tables write -1
// where no finger or button applies.
struct Ev {
    enum Kind { Down, Move, Up, MouseDown, MouseUp, MouseMove, Back } kind;
    int id;  // finger or mouse button
    glm::vec2 pos;
};

// Only queues the event. Nothing becomes visible to Input until the caller runs BeginFrame.
void Feed(const Ev& e) {
    switch (e.kind) {
        case Ev::Down:
            InputFeed::PointerDown(e.id, e.pos);
            break;
        case Ev::Move:
            InputFeed::PointerMove(e.id, e.pos);
            break;
        case Ev::Up:
            InputFeed::PointerUp(e.id, e.pos);
            break;
        case Ev::MouseDown:
            InputFeed::MouseButton(e.id, true, e.pos);
            break;
        case Ev::MouseUp:
            InputFeed::MouseButton(e.id, false, e.pos);
            break;
        case Ev::MouseMove:
            InputFeed::MouseMove(e.pos);
            break;
        case Ev::Back:
            InputFeed::BackKey();
            break;
    }
}

class InputTest : public ::testing::Test {
protected:
    // Reset on both sides: a touch left down by one test would otherwise show up as Stationary in
    // the next.
    void SetUp() override { InputFeed::Reset(); }
    void TearDown() override { InputFeed::Reset(); }
};

// ---- Touches, frame by frame ----

struct SeenTouch {
    int fingerId;
    glm::vec2 position;
    glm::vec2 delta;
    TouchPhase phase;
};
struct TouchFrame {
    std::vector<Ev> events;  // arrive before this frame's BeginFrame
    // What GetTouch must return after that BeginFrame, in index order; an empty list means no
    // touches at all.
    std::vector<SeenTouch> touches;
};
struct TouchCase {
    const char* name;
    std::vector<TouchFrame> frames;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in a failure instead
// of the raw bytes of the struct.
void PrintTo(const TouchCase& c, std::ostream* os) {
    *os << c.name;
}

class TouchSequenceTest : public InputTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(TouchSequenceTest, ShowsPhasesFrameByFrame) {
    const auto& frames = GetParam().frames;
    for (size_t f = 0; f < frames.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        for (const Ev& e : frames[f].events) Feed(e);
        InputFeed::BeginFrame();
        const auto& want = frames[f].touches;
        // Fatal on purpose: with fewer touches than expected, the loop below would ask for an
        // index outside the list, which stops a debug build.
        ASSERT_EQ(Input::touchCount(), int(want.size()));
        for (size_t i = 0; i < want.size(); ++i) {
            const engine::Touch t = Input::GetTouch(int(i));
            EXPECT_EQ(t.fingerId, want[i].fingerId) << "touch " << i;
            EXPECT_EQ(t.phase, want[i].phase) << "touch " << i;
            EXPECT_EQ(t.position, want[i].position) << "touch " << i;
            // The delta is measured from the position shown in the previous frame, not from the
            // previous event.
            EXPECT_EQ(t.deltaPosition, want[i].delta) << "touch " << i;
        }
    }
}

const glm::vec2 kZero{0, 0};

// Each frame is a pair of events and expected touches. In TapWithinOneFrame the finger goes down
// at (50, 60) and up at (55, 60) before one BeginFrame: frame 0 shows Began at (50, 60), frame 1
// shows Ended at (55, 60) with delta (5, 0), frame 2 is empty. LiftAndPutDownWithinOneFrame works
// the same way across two touches: the second Began waits until the frame after the first one's
// Ended. The lambda at the end makes the case name part of the test name, so names must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Scripted, TouchSequenceTest,
    ::testing::Values(
        TouchCase{"PressDragRelease",
                  {{{{Ev::Down, 1, {100, 200}}}, {{1, {100, 200}, kZero, TouchPhase::Began}}},
                   {{}, {{1, {100, 200}, kZero, TouchPhase::Stationary}}},
                   // two moves in one frame: one Moved, delta from last frame's position
                   {{{Ev::Move, 1, {110, 190}}, {Ev::Move, 1, {130, 170}}},
                    {{1, {130, 170}, {30, -30}, TouchPhase::Moved}}},
                   {{{Ev::Up, 1, {130, 170}}}, {{1, {130, 170}, kZero, TouchPhase::Ended}}},
                   {{}, {}}}},
        TouchCase{
            "TapWithinOneFrame",
            {{{{Ev::Down, 2, {50, 60}}, {Ev::Up, 2, {55, 60}}}, {{2, {50, 60}, kZero, TouchPhase::Began}}},
             {{}, {{2, {55, 60}, {5, 0}, TouchPhase::Ended}}},
             {{}, {}}}},
        TouchCase{
            "MoveInTheFrameOfTheDownShowsNextFrame",
            {{{{Ev::Down, 1, {10, 10}}, {Ev::Move, 1, {14, 13}}}, {{1, {10, 10}, kZero, TouchPhase::Began}}},
             {{}, {{1, {14, 13}, {4, 3}, TouchPhase::Moved}}},
             {{}, {{1, {14, 13}, kZero, TouchPhase::Stationary}}}}},
        TouchCase{"TwoFingersEndSeparately",
                  {{{{Ev::Down, 0, {1, 2}}, {Ev::Down, 1, {3, 4}}},
                    {{0, {1, 2}, kZero, TouchPhase::Began}, {1, {3, 4}, kZero, TouchPhase::Began}}},
                   {{{Ev::Move, 1, {5, 4}}, {Ev::Up, 0, {1, 2}}},
                    {{0, {1, 2}, kZero, TouchPhase::Ended}, {1, {5, 4}, {2, 0}, TouchPhase::Moved}}},
                   {{}, {{1, {5, 4}, kZero, TouchPhase::Stationary}}}}},
        TouchCase{
            "LiftAndPutDownWithinOneFrame",
            {{{{Ev::Down, 1, {10, 10}}}, {{1, {10, 10}, kZero, TouchPhase::Began}}},
             {{{Ev::Up, 1, {10, 10}}, {Ev::Down, 1, {40, 40}}}, {{1, {10, 10}, kZero, TouchPhase::Ended}}},
             {{}, {{1, {40, 40}, kZero, TouchPhase::Began}}}}},
        TouchCase{"StrayMoveAndUpOfUnknownFingerIgnored",
                  {{{{Ev::Move, 7, {1, 1}}, {Ev::Up, 7, {1, 1}}}, {}}}},
        TouchCase{"LeftMouseIsTouchZero",
                  {{{{Ev::MouseDown, 0, {10, 20}}}, {{0, {10, 20}, kZero, TouchPhase::Began}}},
                   {{{Ev::MouseMove, -1, {15, 25}}}, {{0, {15, 25}, {5, 5}, TouchPhase::Moved}}},
                   {{{Ev::MouseUp, 0, {15, 25}}}, {{0, {15, 25}, kZero, TouchPhase::Ended}}},
                   {{}, {}}}},
        TouchCase{"MouseClickWithinOneFrame",
                  {{{{Ev::MouseDown, 0, {8, 9}}, {Ev::MouseUp, 0, {8, 9}}},
                    {{0, {8, 9}, kZero, TouchPhase::Began}}},
                   {{}, {{0, {8, 9}, kZero, TouchPhase::Ended}}},
                   {{}, {}}}},
        TouchCase{"OtherMouseButtonsAreNoTouch",
                  {{{{Ev::MouseDown, 1, {8, 9}}, {Ev::MouseDown, 2, {8, 9}}}, {}}}},
        TouchCase{"MouseDoesNotStandInWhileAFingerIsDown",
                  {{{{Ev::Down, 3, {1, 1}}}, {{3, {1, 1}, kZero, TouchPhase::Began}}},
                   {{{Ev::MouseDown, 0, {9, 9}}}, {{3, {1, 1}, kZero, TouchPhase::Stationary}}}}},
        // a real finger ends the stand-in first, so two touches never share an id in one frame
        TouchCase{"FingerTakesOverFromMouse",
                  {{{{Ev::MouseDown, 0, {20, 20}}}, {{0, {20, 20}, kZero, TouchPhase::Began}}},
                   {{{Ev::Down, 0, {70, 80}}}, {{0, {20, 20}, kZero, TouchPhase::Canceled}}},
                   {{{Ev::MouseUp, 0, {20, 20}}}, {{0, {70, 80}, kZero, TouchPhase::Began}}}}}),
    [](const ::testing::TestParamInfo<TouchCase>& info) { return std::string(info.param.name); });

// ---- Mouse buttons, mouse position and the back key ----

struct ButtonFrame {
    std::vector<Ev> events;
    // In the frame of a press both held and down are true; in the frame of a release held is
    // already false and up is true.
    bool held, down, up;  // left button
    bool back;
    // Position of the latest mouse event, button events included; (0, 0) after a reset.
    glm::vec2 mouse;
};
struct ButtonCase {
    const char* name;
    std::vector<ButtonFrame> frames;
};
void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.name;
}

class ButtonSequenceTest : public InputTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonSequenceTest, ShowsFlagsFrameByFrame) {
    const auto& frames = GetParam().frames;
    for (size_t f = 0; f < frames.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        for (const Ev& e : frames[f].events) Feed(e);
        // Applies the queued events and also ends the one-frame flags of the frame before, so it
        // must run even for a frame without events.
        InputFeed::BeginFrame();
        EXPECT_EQ(Input::GetMouseButton(0), frames[f].held);
        EXPECT_EQ(Input::GetMouseButtonDown(0), frames[f].down);
        EXPECT_EQ(Input::GetMouseButtonUp(0), frames[f].up);
        EXPECT_EQ(Input::GetBackKeyDown(), frames[f].back);
        EXPECT_EQ(Input::mousePosition(), frames[f].mouse);
    }
}

// The columns after the events are held, down, up, back and mouse.
// ClickWithinOneFrameIsSeenDownThenUp shows the spreading: after press and release in one batch,
// frame 0 still reads held and down, frame 1 reads only up, frame 2 reads nothing.
// PressHoldRelease ends at (9, 10) and not at the (7, 8) of the move, because the release carries
// its own position.
INSTANTIATE_TEST_SUITE_P(
    Scripted, ButtonSequenceTest,
    ::testing::Values(
        ButtonCase{
            "PressHoldRelease",
            {{{{Ev::MouseDown, 0, {5, 6}}}, true, true, false, false, {5, 6}},
             {{}, true, false, false, false, {5, 6}},
             {{{Ev::MouseMove, -1, {7, 8}}, {Ev::MouseUp, 0, {9, 10}}}, false, false, true, false, {9, 10}},
             {{}, false, false, false, false, {9, 10}}}},
        ButtonCase{
            "ClickWithinOneFrameIsSeenDownThenUp",
            {{{{Ev::MouseDown, 0, {5, 6}}, {Ev::MouseUp, 0, {5, 6}}}, true, true, false, false, {5, 6}},
             {{}, false, false, true, false, {5, 6}},
             {{}, false, false, false, false, {5, 6}}}},
        ButtonCase{"RightButtonLeavesLeftAlone",
                   {{{{Ev::MouseDown, 1, {5, 6}}}, false, false, false, false, {5, 6}}}},
        ButtonCase{"BackKeyForOneFrameOnly",
                   {{{{Ev::Back, -1, {}}}, false, false, false, true, {0, 0}},
                    {{}, false, false, false, false, {0, 0}}}},
        ButtonCase{"TwoBackPressesInOneFrameAreOne",
                   {{{{Ev::Back, -1, {}}, {Ev::Back, -1, {}}}, false, false, false, true, {0, 0}},
                    {{}, false, false, false, false, {0, 0}}}}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

// State read between two BeginFrame calls must not change while events arrive, so that all code in
// a frame sees the same input.
TEST_F(InputTest, QueuedEventsWaitForBeginFrame) {
    InputFeed::PointerDown(1, {4, 4});
    InputFeed::MouseButton(0, true, {4, 4});
    InputFeed::BackKey();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetBackKeyDown());
}

// Asking for a touch the frame does not have is a programmer's mistake: a debug build stops; a
// release build answers a cancelled touch of no finger.
class InputDeathTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        // The threadsafe style runs the test binary afresh for the dying statement instead of
        // continuing from a bare fork, which matters once other threads exist. The child repeats
        // the test from its start, including the events fed before that statement.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

TEST_F(InputDeathTest, GetTouchOutsideTheListIsRefused) {
    InputFeed::PointerDown(1, {4, 4});
    InputFeed::BeginFrame();
    // Shows that the list holds exactly the touch at index 0, which makes 1 and -1 the nearest
    // indices outside it on either side.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
#ifdef NDEBUG
    for (int index : {1, -1}) {
        EXPECT_EQ(Input::GetTouch(index).fingerId, -1) << index;
        EXPECT_EQ(Input::GetTouch(index).phase, TouchPhase::Canceled) << index;
    }
#else
    EXPECT_DEATH(Input::GetTouch(1), "a touch this frame does not have");
    EXPECT_DEATH(Input::GetTouch(-1), "a touch this frame does not have");
#endif
}

// Before the reset there is one visible touch plus a queued release and a queued back key. The
// last BeginFrame would reveal any survivor: the touch as a count of 1, the key as a set flag.
TEST_F(InputTest, ResetForgetsTouchesAndQueuedEvents) {
    InputFeed::PointerDown(1, {4, 4});
    InputFeed::BeginFrame();
    InputFeed::PointerUp(1, {4, 4});
    InputFeed::BackKey();
    InputFeed::Reset();
    InputFeed::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetBackKeyDown());
}

}  // namespace
