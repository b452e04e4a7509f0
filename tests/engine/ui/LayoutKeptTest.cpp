/*
 * Checks that the interface keeps its computed layout between uses and redoes it once after
 * something it depends on has changed. The fixture builds two overlapping canvases; the tests find
 * what lies under a point and compare the running total of layouts before and after. A first
 * pointer test brings the layout up to date before the total is read, so work left over from
 * building the scene is not counted. A table of changes runs through one parameterised test, and
 * the later tests cover values written straight into fields, screen sizes and inactive branches.
 */
#include <functional>
#include <ostream>
#include <string>

#include "UiFixture.h"
#include "UiSystemTestAccess.h"
#include "UiTest.h"
#include "engine/ui/CanvasGroup.h"

namespace {

using engine::Object;
using engine::RectTransform;

// A front canvas (order 5) with a 400 x 400 "Panel" holding a 100 x 100 "Button", both centred,
// over a back canvas (order 0) filled by "Backdrop".
class LayoutKept : public UiFixture {
public:
    // Front is made first but has the higher order, so a hit on Button over Backdrop comes from
    // the sorting order and not from the order of creation. In canvas units Panel spans (340,
    // 760)-(740, 1160) and Button (490, 910)-(590, 1010); the points in the tests are chosen
    // against these edges.
    void SetUp() override {
        UiFixture::SetUp();
        front = MakeCanvas("Front", 5);
        panel = MakeImage(front, "Panel", {0, 0}, {400, 400})->gameObject();
        button = MakeImage(panel, "Button", {0, 0}, {100, 100})->gameObject();
        back = MakeCanvas("Back", 0);
        backdrop = MakeBackdrop(back, "Backdrop")->gameObject();
    }
    // Takes reference units and converts them to screen pixels for the raycast. A miss gives the
    // word "nothing", so a failed comparison prints something readable and no null is followed.
    std::string HitName(glm::vec2 reference) {
        Object* hit = ui().Raycast(engine::UiTest::ToScreen(reference));
        return hit ? hit->name() : "nothing";
    }
    // A running total: compare two readings, do not rely on its absolute value.
    size_t Layouts() { return engine::UiSystemTestAccess::LayoutsDone(ui()); }
    Object* AddImage(Object* parent, const std::string& name, glm::vec2 at, glm::vec2 size) {
        return MakeImage(parent, name, at, size)->gameObject();
    }
    engine::UiSystem& System() { return ui(); }
    engine::World& TheWorld() { return *world; }

    Object* front = nullptr;
    Object* panel = nullptr;
    Object* button = nullptr;
    Object* back = nullptr;
    Object* backdrop = nullptr;
};

TEST_F(LayoutKept, PointerTestsAndDrawingOverAnUnchangedTreeDoNotLayOutAgain) {
    EXPECT_EQ(HitName({540, 960}), "Button");
    const size_t once = Layouts();
    EXPECT_EQ(HitName({540 + 150, 960}), "Panel");
    EXPECT_EQ(HitName({100, 100}), "Backdrop");
    // x runs from 540 to 549, still on Button: a pointer that moves is no reason to lay out again.
    for (int i = 0; i < 10; ++i) HitName({540.f + float(i), 960});
    Draw();
    ui().Layout();
    engine::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(Layouts(), once);
    // Moving an object outside the interface changes nothing it laid out.
    world->CreateObject("Enemy")->transform()->setPosition({3, 0, 7});
    EXPECT_EQ(HitName({540, 960}), "Button");
    EXPECT_EQ(Layouts(), once);
}

struct ChangeCase {
    // Becomes part of the test's name through the lambda at the end of the suite, so it must be
    // unique and hold only letters, digits and underscores.
    const char* name;
    // Runs outside the fixture class, which is why the fixture's members are public.
    std::function<void(LayoutKept&)> change;
    glm::vec2 point;  // reference units
    const char* hit;  // what lies there after the change
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ChangeCase.
void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class LayoutChanges : public LayoutKept, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(LayoutChanges, AreLaidOutOnceAtTheNextPointerTest) {
    const ChangeCase& c = GetParam();
    EXPECT_EQ(HitName({540, 960}), "Button");
    // Points other than the centre have x from 660 to 730, past Button's edge at 590 but inside
    // Panel's at 740. Checking the state before the change proves that the later hit is due to the
    // change.
    EXPECT_EQ(HitName(c.point), c.point == glm::vec2(540, 960) ? "Button" : "Panel");
    const size_t before = Layouts();
    c.change(*this);
    EXPECT_EQ(HitName(c.point), c.hit);
    // One layout covers the whole change, even when it consists of two writes as in
    // AnchorsStretch. The second hit below must then reuse it.
    EXPECT_EQ(Layouts(), before + 1);
    EXPECT_EQ(HitName(c.point), c.hit);
    EXPECT_EQ(Layouts(), before + 1);
}

RectTransform* RectOf(Object* o) {
    return o->GetComponent<RectTransform>();
}

// The cases at the centre take Button away or put something over it. ReparentedUnderTheBackCanvas
// leaves Button alive but behind Panel, ImageSwitchedOff leaves its object active without a
// graphic to catch the pointer, and SortingOrder drops the front canvas to -1, below the back one
// at 0.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LayoutChanges,
    ::testing::Values(
        ChangeCase{"SizeDelta",
                   [](LayoutKept& f) {
                       // Half the width becomes 150, so the point 120 from the centre is now
                       // inside; with a half width of 50 it was not.
                       RectOf(f.button)->setSizeDelta({300, 300});
                   },
                   {540 + 120, 960},
                   "Button"},
        ChangeCase{"AnchoredPosition",
                   [](LayoutKept& f) {
                       RectOf(f.button)->setAnchoredPosition({150, 0});
                   },
                   {540 + 150, 960},
                   "Button"},
        ChangeCase{"AnchorsStretch",
                   [](LayoutKept& f) {
                       // With the anchors on the parent's corners, the size delta of 100 is added
                       // to the parent's 400. Button then reaches 250 from the centre and covers
                       // the point at 190.
                       RectOf(f.button)->setAnchorMin({0, 0});
                       RectOf(f.button)->setAnchorMax({1, 1});
                   },
                   {540 + 190, 960},
                   "Button"},  // 400 + 100 wide now
        ChangeCase{"TransformMovedDirectly",
                   [](LayoutKept& f) {
                       // Bypasses the RectTransform setters, so the change has to be noticed
                       // through the plain transform.
                       f.button->transform()->setLocalPosition({150, 0, 0});
                   },
                   {540 + 150, 960},
                   "Button"},
        ChangeCase{"TransformScaled",
                   [](LayoutKept& f) {
                       f.button->transform()->setLocalScale({3, 3, 1});
                   },
                   {540 + 120, 960},
                   "Button"},
        ChangeCase{"CanvasShaken",
                   [](LayoutKept& f) {
                       // The canvas rests at its own centre, (540, 960), so this shifts everything
                       // on it 150 to the right and brings Button's centre to the point.
                       f.front->transform()->setLocalPosition({540 + 150, 960, 0});
                   },
                   {540 + 150, 960},
                   "Button"},
        ChangeCase{"Deactivated", [](LayoutKept& f) { f.button->SetActive(false); }, {540, 960}, "Panel"},
        ChangeCase{
            "CanvasDeactivated", [](LayoutKept& f) { f.front->SetActive(false); }, {540, 960}, "Backdrop"},
        ChangeCase{"ImageSwitchedOff",
                   [](LayoutKept& f) { f.button->GetComponent<engine::Image>()->setEnabled(false); },
                   {540, 960},
                   "Panel"},
        ChangeCase{"ChildAdded",
                   [](LayoutKept& f) {
                       f.AddImage(f.panel, "Badge", {150, 0}, {60, 60});
                   },
                   {540 + 150, 960},
                   "Badge"},
        ChangeCase{"ReparentedUnderTheBackCanvas",
                   [](LayoutKept& f) { f.button->SetParent(f.backdrop); },
                   {540, 960},
                   "Panel"},
        ChangeCase{
            "Destroyed", [](LayoutKept& f) { f.TheWorld().DestroyImmediate(f.button); }, {540, 960}, "Panel"},
        ChangeCase{"SortingOrder",
                   [](LayoutKept& f) { f.front->GetComponent<engine::Canvas>()->sortingOrder = -1; },
                   {540, 960},
                   "Backdrop"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutKept, GroupValuesWrittenInPlaceAreSeen) {
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    EXPECT_EQ(HitName({540, 960}), "Button");
    // The group sits on Panel but also governs Button below it, so both let the pointer through to
    // the back canvas.
    group->blocksRaycasts = false;
    EXPECT_EQ(HitName({540, 960}), "Backdrop");
    group->blocksRaycasts = true;
    group->ignoreParentGroups = true;
    EXPECT_EQ(HitName({540, 960}), "Button");
    group->alpha = 0.25f;
    // Read after alpha is written but before the layout runs, so the one extra layout can only
    // come from that write.
    const size_t before = Layouts();
    ui().Layout();
    EXPECT_EQ(Layouts(), before + 1);
    for (const auto& n : ui().Layout())
        if (n.object == button) {
            EXPECT_FLOAT_EQ(n.alpha, 0.25f);
        }
}

TEST_F(LayoutKept, AScreenOfAnotherSizeIsLaidOutForIt) {
    // Raycast takes screen pixels. Raw points are used here because HitName converts from
    // reference units and would hide the change of screen size.
    EXPECT_EQ(ui().Raycast({540, 960}), button);
    engine::Screen::SetSize(540, 960);
    EXPECT_EQ(ui().Raycast({270 + 75, 480}), panel);  // 150 reference units right of the centre
    EXPECT_EQ(ui().Raycast({270, 480}), button);
    engine::Screen::SetSize(1080, 1920);
    EXPECT_EQ(ui().Raycast({540 + 40, 960}), button);
    EXPECT_EQ(ui().Raycast({540 + 150, 960}), panel);
    // A reference size written in place is a scaler change too: 2160 wide halves the scale, so 40
    // pixels are 80 units, past the button's half width.
    back->GetComponent<engine::Canvas>()->referenceResolution = {2160, 3840};
    front->GetComponent<engine::Canvas>()->referenceResolution = {2160, 3840};
    EXPECT_EQ(ui().Raycast({540 + 40, 960}), panel);
}

TEST_F(LayoutKept, AChildSwitchedOnInsideAnInactiveBranchIsLaidOutWithIt) {
    Object* box = MakeImage(panel, "Box", {150, 0}, {60, 60})->gameObject();
    Object* inner = MakeImage(box, "Inner", {0, 0}, {20, 20})->gameObject();
    box->SetActive(false);
    inner->SetActive(false);
    // Runs a layout while both objects are inactive, so the kept result holds neither of them.
    EXPECT_EQ(HitName({540 + 150, 960}), "Panel");
    // Inner is now active itself but its parent is not, so it must stay out of the hits until Box
    // is switched on.
    inner->SetActive(true);
    inner->transform()->setLocalPosition({0, 0, 0});
    EXPECT_EQ(HitName({540 + 150, 960}), "Panel");
    box->SetActive(true);
    EXPECT_EQ(HitName({540 + 150, 960}), "Inner");
}

}  // namespace
