/*
 * Follows pointer input from a raycast hit up to the handler that receives it. Recorders on a
 * parent and one of its children write to a single shared log, so the tests can compare the exact
 * order of events across objects. The later part feeds raw input and steps the world, to check
 * that a button runs its listener once for a proper click and not at all otherwise.
 */
#include <ostream>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEvents.h"
#include "UiTest.h"

namespace {

using engine::Object;
using engine::PointerEventData;

class Recorder : public engine::Behaviour,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler {
public:
    // Must be set before the first event arrives, as Note uses it without a check. The log belongs
    // to the fixture.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(const PointerEventData&) override { Note("down"); }
    void OnPointerUp(const PointerEventData&) override { Note("up"); }
    void OnPointerClick(const PointerEventData&) override { Note("click"); }
    void OnPointerEnter(const PointerEventData&) override { Note("enter"); }
    void OnPointerExit(const PointerEventData&) override { Note("exit"); }

private:
    void Note(const char* what) { log->push_back(gameObject()->name() + " " + what); }
};

// A 400 x 400 "Panel" that handles every event, with "Left" (no handler, at x 440) and "Right"
// (its own handler, at x 640) inside it.
class PointerEventsTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Object* root = MakeCanvas("UIRoot");
        panel = MakeImage(root, "Panel", {0, 0}, {400, 400})->gameObject();
        // Both recorders get the same log; with one each, the order between Panel and Right could
        // not be checked.
        panel->AddComponent<Recorder>()->log = &log;
        left = MakeImage(panel, "Left", {-100, 0}, {100, 100})->gameObject();
        right = MakeImage(panel, "Right", {100, 0}, {100, 100})->gameObject();
        right->AddComponent<Recorder>()->log = &log;
    }
    std::vector<std::string> log;
    Object* panel = nullptr;
    Object* left = nullptr;
    Object* right = nullptr;
};

// The pointer hits Left, which has no handler, so the events go up to Panel. PointerUp returns the
// object that was clicked, and the release also ends the hover, which is why an exit comes last.
TEST_F(PointerEventsTest, EventsBubbleToTheNearestHandler) {
    engine::UiTest::PointerDown(*world, 440, 960);
    EXPECT_EQ(engine::UiTest::PointerUp(*world, 440, 960), panel);
    EXPECT_EQ(log, (std::vector<std::string>{"Panel enter", "Panel down", "Panel up", "Panel click",
                                             "Panel exit"}));
}

// Enter goes to Right and to Panel above it, while down stops at the nearest handler. Moving on to
// Left leaves Right but not Panel, so only Right hears an exit at that moment. The release is
// still told to Right, where the press began, and with no click the result is null.
TEST_F(PointerEventsTest, ReleasingElsewhereTellsThePressedObjectButDoesNotClick) {
    engine::UiTest::PointerDown(*world, 640, 960);
    engine::UiTest::PointerMove(*world, 440, 960);
    EXPECT_EQ(engine::UiTest::PointerUp(*world, 440, 960), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"Right enter", "Panel enter", "Right down", "Right exit",
                                             "Right up", "Panel exit"}));
}

// Right's image still catches the pointer. Only its recorder is disabled, so the search for a
// handler passes over it and reaches Panel.
TEST_F(PointerEventsTest, SwitchedOffHandlersHearNothing) {
    right->GetComponent<Recorder>()->setEnabled(false);
    EXPECT_EQ(engine::UiTest::ClickAt(*world, 640, 960), panel);
    EXPECT_EQ(log, (std::vector<std::string>{"Panel enter", "Panel down", "Panel up", "Panel click",
                                             "Panel exit"}));
}

TEST_F(PointerEventsTest, AClickThatDestroysItsScreenIsSafe) {
    auto* button = right->AddComponent<engine::Button>();
    // The listener destroys the panel together with the button whose click is still being handled,
    // so event handling must not go back to either afterwards. The fixture's pointers to them are
    // stale from then on.
    button->onClick.AddListener([this] { world->DestroyImmediate(panel); });
    EXPECT_TRUE(engine::UiTest::Click(*world, "UIRoot/Panel/Right"));
    EXPECT_EQ(world->Find("UIRoot/Panel"), nullptr);
    EXPECT_EQ(engine::UiTest::ClickAt(*world, 640, 960), nullptr);
}

// ---- A button clicked through the real input, frame by frame ----

struct ButtonCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything; what they
    // need comes in as the button and its parent screen.
    void (*setup)(engine::Button&, Object* screen);
    glm::vec2 release;  // pixels on the 1080 x 1920 screen
    bool releaseInSameFrame;
    // The expected number of listener calls.
    int clicks;
};
void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.name;
}

class ButtonClickTest : public UiFixture, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonClickTest, ReachesItsOperationOnlyWhenItShould) {
    const ButtonCase& c = GetParam();
    Object* root = MakeCanvas("UIRoot");
    // Anchors at 0 and 1 with a zero size delta stretch the node over the whole canvas.
    Object* screen = MakeNode(root, "Screen", {0, 0}, {0, 0}, glm::vec2(0.f), glm::vec2(1.f));
    // Centred at (540, 960 - 600), the button spans (390, 300)-(690, 420). The release points in
    // the table are picked against these edges.
    engine::Image* image = MakeImage(screen, "OkButton", {0, -600}, {300, 120});
    auto* button = image->gameObject()->AddComponent<engine::Button>();
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });
    // Runs once the listener is bound, so a case that expects no clicks shows that its setup
    // blocked them.
    c.setup(*button, screen);

    const glm::vec2 press(540, 360);
    engine::InputFeed::PointerDown(0, press);
    // A frame between press and release is the ordinary click. Without it both reach the same
    // Step, and the tap must still count.
    if (!c.releaseInSameFrame) world->Step(1.0 / 60);
    engine::InputFeed::PointerUp(0, c.release);
    world->Step(1.0 / 60);
    // One more frame without input: a click delivered a second time would show up here.
    world->Step(1.0 / 60);
    EXPECT_EQ(clicks, c.clicks);
}

// ReleasedOnTheEdge lets go exactly on the corner (690, 300), which counts as inside.
// ReleasedOffTheButton lets go at y 600, above the top edge at 420.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonClickTest,
    ::testing::Values(
        ButtonCase{"PressAndRelease", [](engine::Button&, Object*) {}, {540, 360}, false, 1},
        ButtonCase{"TapShorterThanAFrame", [](engine::Button&, Object*) {}, {540, 360}, true, 1},
        ButtonCase{"ReleasedOnTheEdge", [](engine::Button&, Object*) {}, {690, 300}, false, 1},
        ButtonCase{"ReleasedOffTheButton", [](engine::Button&, Object*) {}, {540, 600}, false, 0},
        ButtonCase{"ButtonNotInteractable",
                   [](engine::Button& b, Object*) { b.interactable = false; },
                   {540, 360},
                   false,
                   0},
        ButtonCase{
            "ScreenNotInteractable",
            [](engine::Button&, Object* s) { s->AddComponent<engine::CanvasGroup>()->interactable = false; },
            {540, 360},
            false,
            0},
        ButtonCase{"ButtonSwitchedOff",
                   [](engine::Button& b, Object*) { b.setEnabled(false); },
                   {540, 360},
                   false,
                   0}));

}  // namespace
