/*
 * Asks which interface object lies under a point, first directly through raycasts on a fixed scene
 * and then through fed-in touches. The scene has two overlapping canvases, and tests change order,
 * groups or switches before asking again. Most points are given in reference units, where (540,
 * 960) is the centre, and are turned into screen pixels before the raycast. The touch tests read
 * the answer from inside Update, through a probe component that stores it for the test to check
 * after the step.
 */
#include <ostream>
#include <string>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "UiTest.h"

namespace {

using engine::CanvasGroup;
using engine::Object;

// Two root canvases, the front one made first: a full-screen "Back" under a 400 x 400 "Panel"
// holding a 100 x 100 "Button", all centred.
class HitTestScene : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        front = MakeCanvas("Front", 5);
        panel = MakeImage(front, "Panel", {0, 0}, {400, 400})->gameObject();
        button = MakeImage(panel, "Button", {0, 0}, {100, 100})->gameObject();
        // Made second yet lying behind, because its sorting order of 0 is below the front canvas's
        // 5; creation order must not decide.
        back = MakeCanvas("Back", 0);
        backdrop = MakeBackdrop(back, "Backdrop")->gameObject();
    }
    // Takes reference units and gives "nothing" when the ray meets no object, so a miss shows up
    // as a readable name in a failed comparison.
    std::string HitName(glm::vec2 reference) {
        Object* hit = ui().Raycast(engine::UiTest::ToScreen(reference));
        return hit ? hit->name() : "nothing";
    }
    Object* front = nullptr;
    Object* panel = nullptr;
    Object* button = nullptr;
    Object* back = nullptr;
    Object* backdrop = nullptr;
};

TEST_F(HitTestScene, TopmostTargetWinsAcrossRootsAndWithinATree) {
    EXPECT_EQ(HitName({540, 960}), "Button");
    // 150 above the centre is outside the button, which reaches 50, but inside the panel, which
    // reaches 200.
    EXPECT_EQ(HitName({540, 960 + 150}), "Panel");
    EXPECT_EQ(HitName({100, 100}), "Backdrop");

    // Drawing order is the same order: back canvas first, then each tree parents first.
    std::vector<std::string> drawn;
    for (const auto& q : Draw().quads) drawn.push_back(q.source->name());
    EXPECT_EQ(drawn, (std::vector<std::string>{"Backdrop", "Panel", "Button"}));

    // Now below the other canvas's 0, so the full-screen backdrop covers the whole front tree.
    front->GetComponent<engine::Canvas>()->sortingOrder = -1;
    EXPECT_EQ(HitName({540, 960}), "Backdrop");
}

TEST_F(HitTestScene, LaterSiblingLiesOnTop) {
    // The badge is smaller than the button and shares its centre, so at that point only the
    // sibling order decides.
    MakeImage(panel, "Badge", {0, 0}, {60, 60});
    EXPECT_EQ(HitName({540, 960}), "Badge");
    button->transform()->SetAsLastSibling();
    EXPECT_EQ(HitName({540, 960}), "Button");
}

TEST_F(HitTestScene, PixelsAreConvertedThroughTheScaler) {
    engine::Screen::SetSize(540, 960);
    EXPECT_EQ(ui().Raycast({270, 480}), button);
    EXPECT_EQ(ui().Raycast({270 + 75, 480}), panel);  // 150 reference units right of the centre
    // 120 pixels are 240 reference units at half scale, beyond the panel's 200.
    EXPECT_EQ(ui().Raycast({270 + 120, 480}), backdrop);
}

struct GroupCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything; what they
    // need comes in as arguments.
    void (*setup)(Object* front, Object* panel, Object* button);
    const char* hitAtCentre;
};
void PrintTo(const GroupCase& c, std::ostream* os) {
    *os << c.name;
}

CanvasGroup* GroupOn(Object* o) {
    return o->AddComponent<CanvasGroup>();
}

class HitTestGroups : public HitTestScene, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(HitTestGroups, DecidesWhatCatchesTheCentre) {
    GetParam().setup(front, panel, button);
    EXPECT_EQ(HitName({540, 960}), GetParam().hitAtCentre);
}

// The centre lies over button, panel and backdrop alike, so the name that comes back tells how far
// the pointer fell through. A group on the panel also covers the button inside it, which is why
// letting rays through there gives "Backdrop" and not "Button". Only blocksRaycasts has this
// effect; interactable and alpha leave the hit unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, HitTestGroups,
    ::testing::Values(
        GroupCase{"NoGroup", [](Object*, Object*, Object*) {}, "Button"},
        GroupCase{"GroupLetsThrough", [](Object*, Object* p, Object*) { GroupOn(p)->blocksRaycasts = false; },
                  "Backdrop"},
        GroupCase{"NotInteractableStillCatches",
                  [](Object*, Object* p, Object*) { GroupOn(p)->interactable = false; }, "Button"},
        GroupCase{"InvisibleStillCatches", [](Object*, Object* p, Object*) { GroupOn(p)->alpha = 0; },
                  "Button"},
        GroupCase{"DisabledGroupHasNoSay",
                  [](Object*, Object* p, Object*) {
                      CanvasGroup* g = GroupOn(p);
                      g->blocksRaycasts = false;
                      // Without this the case would equal GroupLetsThrough and end at the
                      // backdrop.
                      g->setEnabled(false);
                  },
                  "Button"},
        GroupCase{"InnerGroupIgnoresOuter",
                  [](Object* f, Object* p, Object*) {
                      GroupOn(f)->blocksRaycasts = false;
                      CanvasGroup* g = GroupOn(p);
                      // Cuts the panel off from the front canvas's group; otherwise that one would
                      // let the pointer through to the backdrop.
                      g->ignoreParentGroups = true;
                  },
                  "Button"},
        GroupCase{"OuterGroupReachesGrandchildren",
                  [](Object* f, Object*, Object*) { GroupOn(f)->blocksRaycasts = false; }, "Backdrop"},
        GroupCase{
            "NotARaycastTarget",
            [](Object*, Object*, Object* b) { b->GetComponent<engine::Image>()->raycastTarget = false; },
            "Panel"},
        GroupCase{"GraphicSwitchedOff",
                  [](Object*, Object*, Object* b) { b->GetComponent<engine::Image>()->setEnabled(false); },
                  "Panel"},
        GroupCase{"Hidden", [](Object*, Object*, Object* b) { b->SetActive(false); }, "Panel"},
        GroupCase{"CanvasSwitchedOff",
                  [](Object* f, Object*, Object*) { f->GetComponent<engine::Canvas>()->setEnabled(false); },
                  "Backdrop"}));

// ---- The pointer-over-UI answer the battle's touch input asks, through real input ----

class OverUiProbe : public engine::Behaviour {
public:
    bool finger0 = false, finger1 = false;

protected:
    void Update() override {
        finger0 = engine::EventSystem::IsPointerOverGameObject(0);
        finger1 = engine::EventSystem::IsPointerOverGameObject(1);
    }
};

TEST_F(HitTestScene, PointerOverUiIsAnsweredPerFingerDuringUpdate) {
    engine::Screen::SetSize(540, 960);
    // The backdrop fills the screen and would put every finger over the interface, leaving no
    // empty field to test.
    back->SetActive(false);
    auto* probe = world->CreateObject("Probe")->AddComponent<OverUiProbe>();
    engine::InputFeed::PointerDown(0, {270, 480});  // over the button
    engine::InputFeed::PointerDown(1, {20, 20});    // over the empty field
    world->Step(1.0 / 60);
    EXPECT_TRUE(probe->finger0);
    EXPECT_FALSE(probe->finger1);

    // Moving onto the panel keeps finger 0 over the interface; onto the field it is not.
    engine::InputFeed::PointerMove(0, {20, 900});
    // 75 pixels are 150 reference units, so the finger is off the button but still on the panel.
    engine::InputFeed::PointerMove(1, {270, 480 + 75});
    world->Step(1.0 / 60);
    EXPECT_FALSE(probe->finger0);
    EXPECT_TRUE(probe->finger1);

    // Finger 1 has not moved; only the group changes the answer, and it does so in the next step.
    panel->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    world->Step(1.0 / 60);
    EXPECT_FALSE(probe->finger1) << "a group that lets the pointer through is not in the way";
}

TEST(PointerOverUi, IsFalseWithoutAnEventSystem) {
    // The input feed is shared state that outlives a world. With no fixture here, the test clears
    // it before and after itself.
    engine::InputFeed::Reset();
    engine::World world(std::make_unique<engine::ManualClock>());
    engine::InputFeed::PointerDown(0, {10, 10});
    world.Step(1.0 / 60);
    EXPECT_EQ(world.FindService<engine::EventSystem>(), nullptr);
    EXPECT_FALSE(engine::EventSystem::IsPointerOverGameObject(0));
    engine::InputFeed::Reset();
}

}  // namespace
