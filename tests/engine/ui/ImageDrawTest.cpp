/*
 * Draws interface images and checks the resulting quads: their shape, sprite coordinates, colour,
 * order and texture. The fill tests run one table of cases through the same steps, adding up the
 * area of the image's quads and the bounds of their corners, so they do not depend on how a filled
 * shape is divided. The look tests share a small tree of two nested nodes and an icon, and redraw
 * after each change to see its effect on the icon alone.
 */
#include <algorithm>
#include <cmath>
#include <ostream>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Shadow.h"

namespace {

using engine::Image;
using engine::Object;
using engine::UiQuad;

// Sums the cross products of neighbouring corners, which gives twice the area. A 2 x 1 rectangle
// from the origin yields 0 + 2 + 2 + 0 = 4, halved to 2. The absolute value makes the winding
// direction irrelevant, and two corners that coincide simply leave a triangle.
float Area(const UiQuad& q) {
    float twice = 0;
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 a = q.position[i], b = q.position[(i + 1) % 4];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) * 0.5f;
}

struct Box {
    // Starts inside out, so the first point added sets both corners. A box that received no point
    // keeps these values and must not be compared.
    glm::vec2 min{1e9f}, max{-1e9f};
    void Add(glm::vec2 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
};

// ---- Filled images: a 200 x 100 image at the centre spans (440, 910)-(640, 1010) ----

struct FillCase {
    const char* name;
    Image::Type type;
    Image::FillMethod method;
    // Which side it names depends on the method. Horizontal: 0 left, 1 right. Vertical: 0 bottom,
    // 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int origin;
    bool clockwise;
    float fill;
    float area;
    // Screen y grows upward while the sprite's v grows downward: the lower half of the image has y
    // from 910 to 960 but v from .5 to 1.
    glm::vec2 min, max;      // on the screen
    glm::vec2 uvMin, uvMax;  // (0, 0) the top left of the sprite
};
void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.name;
}

class ImageFillTest : public UiFixture, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFillTest, ShowsThePartTheFillAmountSays) {
    const FillCase& c = GetParam();
    Image* image = MakeImage(MakeCanvas("UIRoot"), "Bar", {0, 0}, {200, 100});
    image->type = c.type;
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->fillAmount = c.fill;

    const auto quads = QuadsOf(Draw(), image->gameObject());
    float area = 0;
    Box box, uv;
    for (const UiQuad& q : quads) {
        // Overlapping pieces would leave the bounds unchanged but make this sum too large, so area
        // and bounds are both needed.
        area += Area(q);
        for (int i = 0; i < 4; ++i) {
            box.Add(q.position[i]);
            uv.Add(q.uv[i]);
        }
    }
    EXPECT_NEAR(area, c.area, 0.5f);
    // Nothing to show must mean no quads at all, not quads without area. The return also keeps the
    // untouched boxes out of the comparisons below.
    if (c.area == 0) {
        EXPECT_TRUE(quads.empty());
        return;
    }
    EXPECT_NEAR(box.min.x, c.min.x, 1e-2);
    EXPECT_NEAR(box.min.y, c.min.y, 1e-2);
    EXPECT_NEAR(box.max.x, c.max.x, 1e-2);
    EXPECT_NEAR(box.max.y, c.max.y, 1e-2);
    EXPECT_NEAR(uv.min.x, c.uvMin.x, 1e-4);
    EXPECT_NEAR(uv.min.y, c.uvMin.y, 1e-4);
    EXPECT_NEAR(uv.max.x, c.uvMax.x, 1e-4);
    EXPECT_NEAR(uv.max.y, c.uvMax.y, 1e-4);
}

constexpr auto kSimple = Image::Type::Simple;
constexpr auto kFilled = Image::Type::Filled;
constexpr auto kH = Image::FillMethod::Horizontal;
constexpr auto kV = Image::FillMethod::Vertical;
constexpr auto kR = Image::FillMethod::Radial360;

// The area is the fill clamped to 1 times 200 x 100, so .25 gives 5000 and 1.5 gives the full
// 20000. Radial fills follow the image's stretched shape, not true angles: an eighth from the top
// ends exactly at the corner, a triangle of 100 x 50 / 2 = 2500, whereas a true 45 degrees would
// stop halfway along that edge and cover only 1250. Three eighths run from the right over the top
// to the far corner, 7500.
INSTANTIATE_TEST_SUITE_P(
    Fills, ImageFillTest,
    ::testing::Values(
        FillCase{"HorizontalFromLeft",
                 kFilled,
                 kH,
                 0,
                 true,
                 .25f,
                 5000,
                 {440, 910},
                 {490, 1010},
                 {0, 0},
                 {.25f, 1}},
        FillCase{"HorizontalFromRight",
                 kFilled,
                 kH,
                 1,
                 true,
                 .25f,
                 5000,
                 {590, 910},
                 {640, 1010},
                 {.75f, 0},
                 {1, 1}},
        FillCase{
            "VerticalFromBottom", kFilled, kV, 0, true, .5f, 10000, {440, 910}, {640, 960}, {0, .5f}, {1, 1}},
        FillCase{
            "VerticalFromTop", kFilled, kV, 1, true, .5f, 10000, {440, 960}, {640, 1010}, {0, 0}, {1, .5f}},
        FillCase{"RadialFull", kFilled, kR, 0, true, 1, 20000, {440, 910}, {640, 1010}, {0, 0}, {1, 1}},
        FillCase{"RadialHalfFromBottomClockwise",
                 kFilled,
                 kR,
                 0,
                 true,
                 .5f,
                 10000,
                 {440, 910},
                 {540, 1010},
                 {0, 0},
                 {.5f, 1}},
        FillCase{"RadialHalfFromBottomCounter",
                 kFilled,
                 kR,
                 0,
                 false,
                 .5f,
                 10000,
                 {540, 910},
                 {640, 1010},
                 {.5f, 0},
                 {1, 1}},
        FillCase{"RadialEighthFromTop",
                 kFilled,
                 kR,
                 2,
                 true,
                 .125f,
                 2500,
                 {540, 960},
                 {640, 1010},
                 {.5f, 0},
                 {1, .5f}},
        FillCase{"RadialQuarterFromLeft",
                 kFilled,
                 kR,
                 3,
                 true,
                 .25f,
                 5000,
                 {440, 960},
                 {540, 1010},
                 {0, 0},
                 {.5f, .5f}},
        FillCase{"RadialThreeEighthsFromRightCounter",
                 kFilled,
                 kR,
                 1,
                 false,
                 .375f,
                 7500,
                 {440, 960},
                 {640, 1010},
                 {0, 0},
                 {1, .5f}},
        FillCase{"Empty", kFilled, kH, 0, true, 0, 0, {}, {}, {}, {}},
        FillCase{
            "OverfullIsFull", kFilled, kH, 0, true, 1.5f, 20000, {440, 910}, {640, 1010}, {0, 0}, {1, 1}},
        FillCase{"SimpleIgnoresTheFill",
                 kSimple,
                 kH,
                 0,
                 true,
                 .25f,
                 20000,
                 {440, 910},
                 {640, 1010},
                 {0, 0},
                 {1, 1}}));

// ---- Colour, canvas-group alpha, shadows and switching off ----

class ImageLookTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        root = MakeCanvas("UIRoot");
        outer = MakeNode(root, "Outer", {0, 0}, {600, 600});
        inner = MakeNode(outer, "Inner", {0, 0}, {400, 400});
        image = MakeImage(inner, "Icon", {0, 0}, {100, 100});
        image->color = {1, 0.5f, 0.25f, 0.8f};
    }
    // Draws anew on each call, so a change made just before is already visible in the result.
    std::vector<UiQuad> IconQuads() { return QuadsOf(Draw(), image->gameObject()); }
    Object* root = nullptr;
    Object* outer = nullptr;
    Object* inner = nullptr;
    Image* image = nullptr;
};

TEST_F(ImageLookTest, GroupAlphaMultipliesDownTheTree) {
    outer->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    engine::CanvasGroup* group = inner->AddComponent<engine::CanvasGroup>();
    group->alpha = 0.5f;
    auto quads = IconQuads();
    ASSERT_EQ(quads.size(), 1u);
    // Both groups apply to the icon's own alpha: 0.8 x 0.5 x 0.5 = 0.2. The colour channels stay
    // as they were.
    EXPECT_NEAR(quads[0].color.a, 0.8f * 0.25f, 1e-6);
    EXPECT_EQ(glm::vec3(quads[0].color), glm::vec3(1, 0.5f, 0.25f));

    group->ignoreParentGroups = true;
    // The outer group drops out and only the inner one remains: 0.8 x 0.5 = 0.4.
    EXPECT_NEAR(IconQuads()[0].color.a, 0.8f * 0.5f, 1e-6);

    group->alpha = 0;
    // Fully transparent images are left out of the list, not drawn with alpha 0.
    EXPECT_TRUE(IconQuads().empty());
}

TEST_F(ImageLookTest, ShadowDrawsAShiftedCopyFirst) {
    engine::Screen::SetSize(540, 960);  // half scale: the shift is half as many pixels
    auto* shadow = image->gameObject()->AddComponent<engine::Shadow>();
    shadow->effectColor = {0, 0, 0, 0.5f};
    shadow->effectDistance = {2, -2.5f};
    auto quads = IconQuads();
    ASSERT_EQ(quads.size(), 2u);
    // The shadow takes its own colour, but its alpha is scaled by the image's: 0.5 x 0.8 = 0.4.
    EXPECT_EQ(quads[0].color, glm::vec4(0, 0, 0, 0.5f * 0.8f));
    EXPECT_EQ(quads[1].color, image->color);
    // The distance of (2, -2.5) becomes (1, -1.25) pixels at half scale; the negative y moves the
    // shadow down.
    EXPECT_NEAR(quads[0].position[0].x - quads[1].position[0].x, 1, 1e-4);
    EXPECT_NEAR(quads[0].position[0].y - quads[1].position[0].y, -1.25f, 1e-4);
    EXPECT_NEAR(quads[1].position[0].x, 245, 1e-4);  // (540 - 50) / 2

    shadow->setEnabled(false);
    EXPECT_EQ(IconQuads().size(), 1u);
}

TEST_F(ImageLookTest, SwitchedOffOrHiddenImagesDrawNothing) {
    image->setEnabled(false);
    EXPECT_TRUE(IconQuads().empty());
    // Switched on again so that the inactive parent alone can be the reason for the empty result
    // below.
    image->setEnabled(true);
    inner->SetActive(false);
    EXPECT_TRUE(IconQuads().empty());
}

TEST_F(ImageLookTest, SpriteIsLoadedByPathAndSampled) {
    engine::Resources::SetRoots({std::string(LD_TEST_CONTENT_DIR) + "/engine"});
    image->sprite = "sprites/Red";
    const engine::UiRenderList& list = Draw();
    auto quads = QuadsOf(list, image->gameObject());
    ASSERT_EQ(quads.size(), 1u);
    // A texture of -1 means none. Stopping here keeps that value from being cast to a huge index
    // in the next statement.
    ASSERT_GE(quads[0].texture, 0);
    const engine::UiTexture& t = list.textures[size_t(quads[0].texture)];
    ASSERT_TRUE(t.sprite);
    EXPECT_EQ(t.sprite->width, 4);
    EXPECT_EQ(t.sprite->height, 2);

    image->sprite = "sprites/NoSuchSprite";  // logged, drawn as its colour
    quads = QuadsOf(Draw(), image->gameObject());
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].texture, -1);
    // The roots are shared by the whole program, so they are emptied again for the tests that
    // follow.
    engine::Resources::SetRoots({});
}

}  // namespace
