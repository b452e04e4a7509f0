/*
 * Checks where the layout puts rectangles, from the scale of the canvas down to nested, moved,
 * scaled and turned children. The parameterised tests give a screen size or a set of anchors and
 * compare with numbers worked out by hand. The nested tests build a small tree, change one thing
 * through the RectTransform, the Transform or the screen, and read the rectangles again.
 * Rectangles are compared in reference units with y pointing up, while draw quads and raycasts are
 * in screen pixels.
 */
#include <ostream>

#include "UiFixture.h"
#include "UiTest.h"

namespace {

using engine::Canvas;
using engine::Object;
using engine::RectTransform;

// ---- The scaler: match width on screens narrower than 1080:1920, else height ----

struct ScalerCase {
    // Reaches the output only through PrintTo, since this suite passes no name generator and its
    // tests are numbered.
    const char* name;
    int screenW, screenH;
    float scale;
    float canvasW, canvasH;
    float match;  // 0 width, 1 height
};
void PrintTo(const ScalerCase& c, std::ostream* os) {
    *os << c.name;
}

class CanvasScalerTest : public UiFixture, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(CanvasScalerTest, ScalesTheReferenceCanvasOntoTheScreen) {
    const ScalerCase& c = GetParam();
    engine::Screen::SetSize(c.screenW, c.screenH);
    Object* root = MakeCanvas("UIRoot");
    Canvas* canvas = root->GetComponent<Canvas>();
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5);
    // The aspect ratio decides: 1080 x 2340 is about 0.46, below 1080 / 1920 = 0.5625, and gives
    // 0. An equal ratio counts as height and gives 1. These values are exact, so no tolerance is
    // needed.
    EXPECT_EQ(Canvas::MatchFor(glm::vec2(c.screenW, c.screenH), canvas->referenceResolution), c.match);
    // The canvas size is the screen size divided by the scale: 600 x 1600 at 600 / 1080 gives 1080
    // x 2880.
    EXPECT_NEAR(canvas->size().x, c.canvasW, 1e-2);
    EXPECT_NEAR(canvas->size().y, c.canvasH, 1e-2);

    // A full-screen image covers the canvas in reference units and the screen in pixels.
    engine::Image* back = MakeBackdrop(root, "Back");
    ExpectRectNear(CanvasRect(back->gameObject()), {0, 0}, {c.canvasW, c.canvasH}, 1e-2f);
    const auto quads = QuadsOf(Draw(), back->gameObject());
    // Stops the test on any other count, because the lines below index the first quad.
    ASSERT_EQ(quads.size(), 1u);
    // Positions 0 and 2 are opposite corners, here the lower left and the upper right, so the two
    // of them fix the whole rectangle.
    EXPECT_NEAR(quads[0].position[0].x, 0, 1e-2);
    EXPECT_NEAR(quads[0].position[0].y, 0, 1e-2);
    EXPECT_NEAR(quads[0].position[2].x, c.screenW, 1e-2);
    EXPECT_NEAR(quads[0].position[2].y, c.screenH, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScalerTest,
    ::testing::Values(ScalerCase{"Reference", 1080, 1920, 1.f, 1080, 1920, 1},
                      ScalerCase{"HalfSize", 540, 960, 0.5f, 1080, 1920, 1},
                      ScalerCase{"TwoThirds", 720, 1280, 2.f / 3.f, 1080, 1920, 1},
                      ScalerCase{"TallPhone", 1080, 2340, 1.f, 1080, 2340, 0},
                      ScalerCase{"NarrowSmall", 600, 1600, 600.f / 1080.f, 1080, 2880, 0},
                      ScalerCase{"Tablet", 1440, 1920, 1.f, 1440, 1920, 1},
                      ScalerCase{"Landscape", 1920, 1080, 0.5625f, 1920.f / 0.5625f, 1920, 1}));

// ---- Anchored layout directly under a 1080 x 1920 canvas ----

struct AnchorCase {
    const char* name;
    // Anchors and pivot are fractions, of the parent and of the node itself; the position and the
    // size delta are in reference units.
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    // The expected lower left corner and size, not the upper right corner.
    glm::vec2 min, size;  // on the canvas
};
void PrintTo(const AnchorCase& c, std::ostream* os) {
    *os << c.name;
}

class AnchoredLayoutTest : public UiFixture, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchoredLayoutTest, PlacesTheRectInReferenceUnits) {
    const AnchorCase& c = GetParam();
    Object* root = MakeCanvas("UIRoot");
    Object* node = MakeNode(root, "Node", c.anchoredPosition, c.sizeDelta, c.anchorMin, c.anchorMax, c.pivot);
    ExpectRectNear(CanvasRect(node), c.min, c.size);
    // The layout must leave the authored position as it was and not write a rounded or derived one
    // back.
    EXPECT_EQ(node->GetComponent<RectTransform>()->anchoredPosition(), c.anchoredPosition);
}

// Size is the anchor span times the parent plus the size delta, and the pivot sits at its place
// between the anchors plus the anchored position. For TopBar the width is 1080 - 100 = 980 and the
// pivot is at (540, 1920 - 10); taking off half the width and the full height of 80 gives (50,
// 1830).
INSTANTIATE_TEST_SUITE_P(
    Anchors, AnchoredLayoutTest,
    ::testing::Values(
        AnchorCase{"Centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}, {440, 910}, {200, 100}},
        AnchorCase{"TopLeftCorner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}, {20, 1840}, {100, 50}},
        AnchorCase{"BottomRightCorner", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {50, 50}, {1020, 10}, {50, 50}},
        AnchorCase{
            "StretchWithMargins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -40}, {20, 20}, {1040, 1880}},
        AnchorCase{"TopBar", {0, 1}, {1, 1}, {.5f, 1}, {0, -10}, {-100, 80}, {50, 1830}, {980, 80}},
        AnchorCase{"PivotAtCorner",
                   {.25f, .75f},
                   {.25f, .75f},
                   {0, 0},
                   {10, 20},
                   {100, 100},
                   {280, 1460},
                   {100, 100}},
        AnchorCase{"PartWidth", {.1f, .5f}, {.9f, .5f}, {.5f, .5f}, {0, 0}, {0, 60}, {108, 930}, {864, 60}}));

// ---- Nesting, parent changes, moves through the Transform, scale and rotation ----

class NestedLayoutTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        root = MakeCanvas("UIRoot");
        // Pivot at its lower left: the panel spans (640, 960)-(1040, 1360).
        panel = MakeNode(root, "Panel", {100, 0}, {400, 400}, glm::vec2(.5f), glm::vec2(.5f), {0, 0});
        // Anchor and pivot are both the upper right, so the corner's pivot is at (1040 - 10, 1360
        // - 10) and its rectangle starts 50 lower on each axis, at (980, 1300).
        corner = MakeNode(panel, "Corner", {-10, -10}, {50, 50}, {1, 1}, {1, 1}, {1, 1});
    }
    Object* root = nullptr;
    Object* panel = nullptr;
    Object* corner = nullptr;
};

TEST_F(NestedLayoutTest, ChildIsPlacedInsideItsParentAndFollowsItsSize) {
    ExpectRectNear(CanvasRect(panel), {640, 960}, {400, 400});
    ExpectRectNear(CanvasRect(corner), {980, 1300}, {50, 50});
    // A local position is measured from pivot to pivot: (1030, 1350) - (640, 960).
    EXPECT_EQ(glm::vec2(corner->transform()->localPosition()), glm::vec2(390, 390));

    // The panel grows from its pivot, so its lower left stays and its upper right moves to (840,
    // 1160), taking the corner along.
    panel->GetComponent<RectTransform>()->setSizeDelta({200, 200});
    ExpectRectNear(CanvasRect(corner), {780, 1100}, {50, 50});
    EXPECT_EQ(corner->GetComponent<RectTransform>()->anchoredPosition(), glm::vec2(-10, -10));
}

TEST_F(NestedLayoutTest, MovingTheTransformMovesTheAnchoredPositionAndSurvivesAResize) {
    corner->transform()->setLocalPosition({0, 0, 0});  // onto the panel's pivot
    // The anchor is the panel's upper right, 400 away from its pivot on both axes, so standing on
    // the pivot reads as -400.
    EXPECT_EQ(corner->GetComponent<RectTransform>()->anchoredPosition(), glm::vec2(-400, -400));
    ExpectRectNear(CanvasRect(corner), {590, 910}, {50, 50});

    // A wider screen widens the canvas: the panel stays centred, the corner keeps its offset.
    engine::Screen::SetSize(1440, 1920);
    // Half of the 1440 wide canvas is 720, plus the panel's offset of 100.
    ExpectRectNear(CanvasRect(panel), {820, 960}, {400, 400});
    ExpectRectNear(CanvasRect(corner), {770, 910}, {50, 50});
}

TEST_F(NestedLayoutTest, WorldPositionIsTheCanvasPointInReferenceUnits) {
    // The parents have to be in their laid-out places before a world position is set, since a
    // child's world position depends on them.
    ui().Layout();
    corner->transform()->setPosition({100, 200, 0});
    // The given point is where the pivot goes, and that is the upper right here, so the rectangle
    // lies 50 to the left of it and below it.
    ExpectRectNear(CanvasRect(corner), {50, 150}, {50, 50});
    EXPECT_EQ(engine::UiTest::CenterOf(*world, "UIRoot/Panel/Corner"), glm::vec2(75, 175));
}

TEST_F(NestedLayoutTest, CanvasOffsetMovesTheWholeScreen) {
    // At rest the canvas stands at (540, 960); only the difference of (15, -5) shows in the
    // rectangles.
    root->transform()->setLocalPosition({540 + 15, 960 - 5, 0});  // a shake moves the canvas
    ExpectRectNear(CanvasRect(panel), {655, 955}, {400, 400});
    ExpectRectNear(CanvasRect(corner), {995, 1295}, {50, 50});
}

TEST_F(NestedLayoutTest, ScaleAndRotationOfTheTransformApply) {
    Object* scaled = MakeNode(root, "Scaled", {0, 0}, {100, 100});
    scaled->transform()->setLocalScale({2, 2, 1});
    Object* inner = MakeNode(scaled, "Inner", {50, 0}, {20, 20});
    // The parent's scale doubles both the offset and the size: the centre lands at 540 + 2 * 50 =
    // 640 and the width becomes 40, which starts it at 620.
    ExpectRectNear(CanvasRect(inner), {620, 940}, {40, 40});

    // A 200 x 20 bar turned a quarter stands upright: it catches points above the centre only.
    Object* bar = MakeNode(root, "Bar", {0, -500}, {200, 20});
    // MakeNode alone gives nothing for the pointer to catch. The bar is the one image in this
    // scene, so a miss below returns null.
    bar->AddComponent<engine::Image>();
    bar->transform()->setLocalEulerAngles({0, 0, 90});
    EXPECT_EQ(ui().Raycast({540, 460 + 80}), bar);
    EXPECT_EQ(ui().Raycast({540 + 80, 460}), nullptr);
}

}  // namespace
