#include <gtest/gtest.h>

#include <ostream>

#include "engine/platform/Letterbox.h"
#include "engine/ui/Canvas.h"

namespace {

using engine::Letterbox;
using Rect = Letterbox::Rect;

struct FitCase {
    glm::ivec2 drawable;
    Rect picture;
};
void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.drawable.x << "x" << c.drawable.y;
}

class LetterboxFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(LetterboxFit, TheLargestCentredPortraitPicture) {
    EXPECT_EQ(Letterbox::Fit(GetParam().drawable), GetParam().picture);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, LetterboxFit,
    ::testing::Values(FitCase{{1080, 1920}, {0, 0, 1080, 1920}},  // exactly 9:16
                      FitCase{{405, 720}, {0, 0, 405, 720}},
                      // landscape: 1080 * 9 / 16 = 607.5, rounded; bars of 656 on each side
                      FitCase{{1920, 1080}, {656, 0, 608, 1080}},
                      // taller than 9:16: 540 * 16 / 9 = 960, bars of 120 above and below
                      FitCase{{540, 1200}, {0, 120, 540, 960}},
                      // a window made narrower by hand: 700 * 9 / 16 = 393.75
                      FitCase{{500, 700}, {53, 0, 394, 700}}, FitCase{{0, 0}, {0, 0, 0, 0}},
                      FitCase{{300, 0}, {0, 0, 0, 0}}));

// The window opens at whole steps of 9 x 16, so the picture fills it without bars.
TEST(LetterboxTest, WindowIsTheLargestExactPortraitThatFits) {
    EXPECT_EQ(Letterbox::LargestWindow({1280, 720}), glm::ivec2(405, 720));    // 45 steps
    EXPECT_EQ(Letterbox::LargestWindow({1366, 728}), glm::ivec2(405, 720));    // a task bar of 40
    EXPECT_EQ(Letterbox::LargestWindow({1920, 1050}), glm::ivec2(585, 1040));  // 65 steps
    EXPECT_EQ(Letterbox::LargestWindow({300, 2000}), glm::ivec2(297, 528));    // the width decides
    EXPECT_EQ(Letterbox::LargestWindow({0, 0}), glm::ivec2(9, 16));
    const glm::ivec2 window = Letterbox::LargestWindow({1280, 720});
    EXPECT_EQ(Letterbox::Fit(window), (Rect{0, 0, 405, 720}));
}

// A click on the window reaches the point of the 1080 x 1920 interface under it: through the bar's
// offset and the canvas scale of the picture, not of the whole window.
TEST(LetterboxTest, PointerMapsThroughTheBarsToTheInterface) {
    const Rect picture = Letterbox::Fit({1205, 720});  // 405 x 720 between bars of 400
    ASSERT_EQ(picture, (Rect{400, 0, 405, 720}));
    const float scale =
        engine::Canvas::ScaleFactorFor({float(picture.width), float(picture.height)}, {1080, 1920});
    EXPECT_FLOAT_EQ(scale, 720.f / 1920.f);
    // The centre of the window is the centre of the picture and of the canvas.
    const glm::vec2 centre = Letterbox::ToPicture(picture, {602.5f, 360});
    EXPECT_EQ(centre, glm::vec2(202.5f, 360));
    EXPECT_EQ(centre / scale, glm::vec2(540, 960));
    // The picture's lower left corner is the canvas origin; the bars lie outside the picture.
    EXPECT_EQ(Letterbox::ToPicture(picture, {400, 0}), glm::vec2(0, 0));
    EXPECT_TRUE(Letterbox::Contains(picture, {400, 0}));
    EXPECT_TRUE(Letterbox::Contains(picture, {804.5f, 719.5f}));
    EXPECT_FALSE(Letterbox::Contains(picture, {399.5f, 360}));
    EXPECT_FALSE(Letterbox::Contains(picture, {805, 360}));
    EXPECT_FALSE(Letterbox::Contains(picture, {600, 720}));
}

}  // namespace
