/*
 * Checks PartBloom by reading the blits that one rendered frame leaves in a recording backend:
 * their sizes, formats, shaders and passes, and which texture feeds which. The fixture only adds
 * the component to the camera; a test then changes fields and runs a frame, and the recorded list
 * holds that last frame alone. Other tests cover bloom switched off, a missing material and an
 * unknown shader.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ScreenEffectTestSupport.h"
#include "ui/PartBloom.h"

namespace fxtest {
namespace {

using Format = engine::RenderTextureFormat;

class PartBloomPassesTest : public ::testing::Test {
protected:
    void SetUp() override { bloom = fx.cameraObject->AddComponent<PartBloom>(); }
    EffectWorld fx;
    PartBloom* bloom = nullptr;
};

// One expected blit. Sizes halve with integer division, so 100 x 50 goes to 50 x 25 and then to 25
// x 12. The pass is compared only when the shader is not empty.
struct Pass {
    int width, height;  // of the texture written
    Format format;
    const char* shader;  // "" plain copy
    int pass;
};

// A frame makes 2 + 2 x blurNum blits: bright pass, first blur, copy into the sum and mix are 4,
// and each further level adds a blur and an addition, which gives 6 for blurNum 2 and 8 for
// blurNum 3.
struct BloomCase {
    int blurNum;
    std::vector<Pass> passes;
};

// 400 x 200: bright pass at half size, the first blur level and the sum at a quarter, each further
// level half the one before, added into a fresh quarter-size sum; then the mix at full size.
const BloomCase kBloomCases[] = {
    {1,
     {{200, 100, Format::Default, "Own/PartBloom", 0},
      {100, 50, Format::DefaultHDR, "Own/PartBloom", 1},
      {100, 50, Format::DefaultHDR, "", 0},
      {400, 200, Format::Default, "Own/PartBloom", 2}}},
    {2,
     {{200, 100, Format::Default, "Own/PartBloom", 0},
      {100, 50, Format::DefaultHDR, "Own/PartBloom", 1},
      {100, 50, Format::DefaultHDR, "", 0},
      {50, 25, Format::DefaultHDR, "Own/PartBloom", 1},
      {100, 50, Format::Default, "Own/PartBloom", 3},
      {400, 200, Format::Default, "Own/PartBloom", 2}}},
    {3,
     {{200, 100, Format::Default, "Own/PartBloom", 0},
      {100, 50, Format::DefaultHDR, "Own/PartBloom", 1},
      {100, 50, Format::DefaultHDR, "", 0},
      {50, 25, Format::DefaultHDR, "Own/PartBloom", 1},
      {100, 50, Format::Default, "Own/PartBloom", 3},
      {25, 12, Format::DefaultHDR, "Own/PartBloom", 1},
      {100, 50, Format::Default, "Own/PartBloom", 3},
      {400, 200, Format::Default, "Own/PartBloom", 2}}},
};

TEST_F(PartBloomPassesTest, BrightPassBlurLevelsAndMixAtTheirSizes) {
    bloom->samplerScale = 1;
    bloom->samplerRadius = 0.5f;
    for (const BloomCase& c : kBloomCases) {
        SCOPED_TRACE(c.blurNum);
        bloom->blurNum = c.blurNum;
        fx.Frames(1, 1.0 / 60);
        const auto& blits = fx.backend.blits;
        ASSERT_EQ(blits.size(), c.passes.size());
        // Counts the blur passes met so far. With scale 1 and radius 0.5 they must use
        // _samplerScale 1, 1.5 and 2; the value changes within a frame, so it is read from the
        // material recorded with each blit.
        int level = 0;
        for (size_t i = 0; i < blits.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(blits[i].width, c.passes[i].width);
            EXPECT_EQ(blits[i].height, c.passes[i].height);
            EXPECT_EQ(blits[i].format, c.passes[i].format);
            EXPECT_EQ(blits[i].shader, c.passes[i].shader);
            // A plain copy has no shader, so its pass number is not compared.
            if (blits[i].shader.empty()) continue;
            EXPECT_EQ(blits[i].pass, c.passes[i].pass);
            if (blits[i].pass == 1) {
                EXPECT_FLOAT_EQ(blits[i].material->GetFloat("_samplerScale"), 1 + 0.5f * float(level));
                ++level;
            }
        }
        // The bright pass and the mix read the frame; each blur level reads the one before.
        EXPECT_EQ(blits.front().source, fx.backend.sceneTarget);
        EXPECT_EQ(blits.back().source, fx.backend.sceneTarget);
        EXPECT_EQ(blits[1].source, blits[0].destination);
        // The mix reads the last sum; every temporary is given back within the frame.
        const auto sum = blits.back().material->GetRenderTexture("_BlurTex");
        ASSERT_NE(sum, nullptr);
        // The last blit is the mix, so the one before it wrote the final sum: the plain copy at
        // index 2 for blurNum 1, the addition at index 6 for blurNum 3.
        EXPECT_EQ(sum->id(), blits[blits.size() - 2].destination);
        EXPECT_EQ(fx.world->Service<engine::RenderTexturePool>().inUse(), 0u);
    }
}

TEST_F(PartBloomPassesTest, TheMixGetsTheSumAndTheGlowSettings) {
    bloom->bloomColor = {1, 0.5f, 0.25f, 1};
    bloom->bloomFactor = 0.8f;
    bloom->colorThreshold = {0.7f, 0.6f, 0.5f, 1};
    bloom->bloomStrongth = 1.5f;
    bloom->bloomGlobal = 0.1f;
    fx.Frames(1, 1.0 / 60);
    const auto& blits = fx.backend.blits;
    // Six blits correspond to blurNum 2, which this test leaves at its default; index 0 is then
    // the bright pass and index 5 the mix.
    ASSERT_EQ(blits.size(), 6u);
    const engine::Material& bright = *blits[0].material;
    EXPECT_EQ(bright.GetColor("_colorThreshold"), glm::vec4(0.7f, 0.6f, 0.5f, 1));
    EXPECT_FLOAT_EQ(bright.GetFloat("_bloomStrongth"), 1.5f);
    EXPECT_FLOAT_EQ(bright.GetFloat("_bloomGlobal"), 0.1f);
    const engine::Material& mix = *blits[5].material;
    EXPECT_EQ(mix.GetColor("_bloomColor"), glm::vec4(1, 0.5f, 0.25f, 1));
    EXPECT_FLOAT_EQ(mix.GetFloat("_bloomFactor"), 0.8f);
    // The level added in pass 3 is the second blur's result.
    EXPECT_EQ(blits[4].source, blits[2].destination);
}

TEST_F(PartBloomPassesTest, WithBloomOffTheFrameIsCopiedUnchanged) {
    // The component itself stays enabled, so it still has to pass the picture on: one blit without
    // a shader, from the scene to the presented target.
    bloom->UseBloom = false;
    fx.Frames(1, 1.0 / 60);
    ASSERT_EQ(fx.backend.blits.size(), 1u);
    const RecordingBackend::BlitSeen& b = fx.backend.blits[0];
    EXPECT_EQ(b.shader, "");
    EXPECT_EQ(b.source, fx.backend.sceneTarget);
    EXPECT_EQ(b.destination, fx.backend.presented);
    EXPECT_EQ(b.width, 400);
}

TEST_F(PartBloomPassesTest, WithoutAMaterialNothingIsWritten) {
    // Only the material is gone, so the frame is still routed through the effects, yet no blit is
    // made, not even the plain copy seen with UseBloom false.
    bloom->BloomMat.reset();
    fx.Frames(1, 1.0 / 60);
    EXPECT_TRUE(fx.backend.throughEffects);
    EXPECT_TRUE(fx.backend.blits.empty());
}

TEST_F(PartBloomPassesTest, ItsCameraDrawsWithoutMultiSampling) {
    // Adding the component in SetUp is enough for all of this: no frame has run when these values
    // are read.
    EXPECT_FALSE(fx.camera->allowMSAA);
    EXPECT_EQ(bloom->mainCamera.Get(), fx.camera);
    EXPECT_EQ(bloom->_BlurTex, engine::Material::PropertyToID("_BlurTex"));
    EXPECT_EQ(bloom->_bloomStrongth, engine::Material::PropertyToID("_bloomStrongth"));
}

TEST_F(PartBloomPassesTest, AnUnknownShaderLeavesItWithoutAMaterialAndIsSaidOnce) {
    ErrorLines errors;
    for (int i = 0; i < 2; ++i) {
        engine::Object* cam = fx.world->CreateObject("SecondCamera");
        // Inactive while BloomShader is set, because the shader is looked up on activation: no
        // frame runs between SetActive(true) and the checks.
        cam->SetActive(false);
        auto* other = cam->AddComponent<PartBloom>();
        other->BloomShader = "Own/NoSuchBloom";
        cam->SetActive(true);
        EXPECT_FALSE(other->BloomMat.has_value());
    }
    // Two components fail on the same name but one line is counted, so the second failure is
    // silent.
    EXPECT_EQ(errors.Containing("Own/NoSuchBloom"), 1);
}

}  // namespace
}  // namespace fxtest
