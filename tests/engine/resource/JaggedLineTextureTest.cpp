// The generated lightning texture: a bolt that crosses every column, enters and leaves at half
// height so the texture repeats along a line, bends by its seed, and is read from a placeholder
// description with "pattern": "jagged".
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/resource/JaggedLineTexture.h"
#include "engine/resource/Resources.h"

namespace {

int Alpha(const std::vector<uint8_t>& rgba, int width, int x, int y) {
    return rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + 3];
}

// The row of the brightest pixel of a column.
int BrightestRow(const std::vector<uint8_t>& rgba, int width, int height, int x) {
    int best = 0;
    for (int y = 1; y < height; ++y)
        if (Alpha(rgba, width, x, y) > Alpha(rgba, width, x, best)) best = y;
    return best;
}

// The centre lies inside some row of every column, at most half a pixel from that row's middle, so
// that pixel has at least half the core's strength; the bolt's ends sit at half height.
TEST(JaggedLineTexture, TheBoltCrossesEveryColumnAndMeetsItselfAtTheEdges) {
    struct Case {
        int width, height;
        uint32_t seed;
        int bends;
    };
    for (const Case c : {Case{64, 32, 5, 6}, Case{128, 32, 37, 9}, Case{40, 16, 0, 1}}) {
        const auto rgba =
            engine::JaggedLineTexture::Generate(c.width, c.height, glm::vec4(1), c.seed, c.bends);
        ASSERT_EQ(rgba.size(), size_t(c.width) * size_t(c.height) * 4);
        for (int x = 0; x < c.width; ++x) {
            int best = 0;
            for (int y = 0; y < c.height; ++y) best = std::max(best, Alpha(rgba, c.width, x, y));
            EXPECT_GE(best, 128) << c.seed << " column " << x;
        }
        const float half = 0.5f * float(c.height);
        EXPECT_FLOAT_EQ(engine::JaggedLineTexture::CentreAt(0, c.width, c.height, c.seed, c.bends), half);
        EXPECT_FLOAT_EQ(
            engine::JaggedLineTexture::CentreAt(float(c.width), c.width, c.height, c.seed, c.bends), half);
        // Half a column in, the bolt is still within a pixel of half height.
        for (int x : {0, c.width - 1})
            EXPECT_LE(std::abs(BrightestRow(rgba, c.width, c.height, x) + 0.5f - half), 1.5f) << c.seed;
    }
}

// The bends stay within the middle 70 % of the height and follow the seed alone.
TEST(JaggedLineTexture, TheSeedAloneDecidesTheBends) {
    const int w = 128, h = 32;
    const auto a = engine::JaggedLineTexture::Generate(w, h, glm::vec4(1), 11, 8);
    EXPECT_EQ(a, engine::JaggedLineTexture::Generate(w, h, glm::vec4(1), 11, 8));
    EXPECT_NE(a, engine::JaggedLineTexture::Generate(w, h, glm::vec4(1), 12, 8));
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        float low = float(h), high = 0;
        for (int x = 0; x <= w; ++x) {
            const float c = engine::JaggedLineTexture::CentreAt(float(x), w, h, seed, 8);
            low = std::min(low, c);
            high = std::max(high, c);
        }
        EXPECT_GE(low, 0.15f * h - 1e-4f) << seed;
        EXPECT_LE(high, 0.85f * h + 1e-4f) << seed;
        EXPECT_GT(high - low, 0.125f * h) << seed << ": a straight line is no bolt";
    }
}

// Far from the bolt the texture is clear; the glow keeps the colour, the core burns white.
TEST(JaggedLineTexture, ClearAroundAColouredGlowWithAWhiteCore) {
    const int w = 64, h = 64;
    const glm::vec4 colour(0.2f, 0.4f, 0.8f, 1);
    const auto rgba = engine::JaggedLineTexture::Generate(w, h, colour, 9, 4);
    for (int x = 0; x < w; ++x) {
        const float c = engine::JaggedLineTexture::CentreAt(float(x) + 0.5f, w, h, 9, 4);
        const int top = 0, bottom = h - 1;
        // The centre is at least 0.15 x 64 = 9.6 from either edge and the glow reaches 0.18 x 64 = 11.5:
        // the edge rows may glow faintly but hold no core.
        EXPECT_LT(Alpha(rgba, w, x, top), 40);
        EXPECT_LT(Alpha(rgba, w, x, bottom), 40);
        const int core = int(c);
        const uint8_t* p = &rgba[(size_t(core) * w + size_t(x)) * 4];
        EXPECT_GT(p[0], uint8_t(0.2f * 255 + 0.5f)) << "the core is whiter than the colour";
    }
    // A pixel of the outer glow alone: about 8 rows from the centre of column 0 (at half height).
    const uint8_t* glow = &rgba[(size_t(h / 2 + 8) * w) * 4];
    EXPECT_NEAR(glow[0], 0.2f * 255, 1);
    EXPECT_NEAR(glow[1], 0.4f * 255, 1);
    EXPECT_NEAR(glow[2], 0.8f * 255, 1);
    EXPECT_GT(glow[3], 0);
}

class JaggedSprite : public ::testing::Test {
protected:
    void SetUp() override {
        saved = engine::Resources::Roots();
        engine::Resources::SetRoots({std::string(LD_TEST_CONTENT_DIR) + "/engine"});
        engine::Resources::ClearCache();
    }
    void TearDown() override {
        engine::Resources::SetRoots(saved);
        engine::Resources::ClearCache();
    }
    std::vector<std::filesystem::path> saved;
};

TEST_F(JaggedSprite, APlaceholderDescriptionNamesThePattern) {
    auto bolt = engine::Resources::LoadSprite("sprites/Bolt");
    ASSERT_TRUE(bolt);
    EXPECT_EQ(bolt->width, 64);
    EXPECT_EQ(bolt->height, 32);
    EXPECT_EQ(bolt->rgba, engine::JaggedLineTexture::Generate(64, 32, glm::vec4(0.5f, 0.75f, 1, 1), 5, 6));
    for (const char* bad : {"sprites/BoltUnknownPattern", "sprites/BoltNegativeSeed", "sprites/BoltNoBends"})
        EXPECT_EQ(engine::Resources::LoadSprite(bad), nullptr) << bad;
}

}  // namespace
