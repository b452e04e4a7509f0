/*
 * Places renderers in a world with one camera and checks the FrameView built from it: what a draw
 * item carries, which renderers yield items or ribbons, and how many samples the frame asks for.
 * SceneFrameTest holds the world and the helpers; the two parameterised fixtures derive from it
 * and run one test body over a table of cases. Frame() reads the world as it is at the time of the
 * call, so it must come after the setup. The multisampling cases also write a process-wide quality
 * setting, which their fixture puts back after each case.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/resource/Template.h"

namespace {

using engine::DrawItem;
using engine::FrameView;
using engine::Material;
using engine::MeshRenderer;

class SceneFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        camera = world->CreateObject("Camera")->AddComponent<engine::Camera>();
    }
    FrameView Frame() const { return engine::SceneRenderer::BuildFrame(*world, 1080, 1920); }
    MeshRenderer* Mesh(const std::string& name) {
        return world->CreateObject(name)->AddComponent<MeshRenderer>();
    }

    std::unique_ptr<engine::World> world;
    engine::Camera* camera = nullptr;
};

TEST_F(SceneFrameTest, ItemCarriesTheLookOfTheFirstMaterial) {
    MeshRenderer* r = Mesh("Arrow");
    r->material.shader = "Own/ToonLitAlpha";
    r->material.setColor({0.2f, 0.4f, 0.6f, 0.5f});
    r->material.SetColor("_RimColor", {1, 0, 0, 1});
    r->material.SetFloat("_RimStrongth", 0.25f);
    r->material.SetColor("_OutLineColor", {0, 0, 1, 1});
    r->material.SetFloat("_OutLineWidth", 0.05f);
    r->material.setMainTexture("Textures/Arrow");
    r->material.setMainTextureScale({2, 1});
    r->material.setMainTextureOffset({0.5f, 0});
    // The second material differs in shader and colour, so the checks below would fail if it
    // overrode the first. It also adds no item of its own: the frame still has one.
    Material second("Unlit/Color");
    second.setColor({1, 1, 1, 1});
    r->extraMaterials = {second};

    const FrameView frame = Frame();
    ASSERT_EQ(frame.items.size(), 1u);
    const DrawItem& item = frame.items[0];
    EXPECT_EQ(item.shader, "Own/ToonLitAlpha");
    EXPECT_EQ(item.color, glm::vec4(0.2f, 0.4f, 0.6f, 0.5f));
    EXPECT_EQ(item.rimColor, glm::vec4(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(item.rimStrength, 0.25f);
    EXPECT_EQ(item.outlineColor, glm::vec4(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(item.outlineWidth, 0.05f);
    EXPECT_EQ(item.mainTexture, "Textures/Arrow");
    // Tiling and offset are packed into one vector, scale in x and y, offset in z and w: (2, 1)
    // and (0.5, 0) become (2, 1, 0.5, 0).
    EXPECT_EQ(item.mainTextureST, glm::vec4(2, 1, 0.5f, 0));
}

TEST_F(SceneFrameTest, PropertiesTheMaterialLeavesOutKeepTheShadersDefaults) {
    Mesh("Plain");  // a material with no properties at all
    const FrameView frame = Frame();
    ASSERT_EQ(frame.items.size(), 1u);
    const DrawItem& item = frame.items[0];
    EXPECT_EQ(item.shader, "Own/ToonLitBaseOutLine");
    EXPECT_EQ(item.color, glm::vec4(1.f));
    EXPECT_FLOAT_EQ(item.rimStrength, 0.f);               // no rim flash
    // Material::GetColor answers white for an unset colour, so the frame has to supply this
    // default itself rather than pass on the getter's value.
    EXPECT_EQ(item.outlineColor, glm::vec4(0, 0, 0, 1));  // a black outline, not a white one
    EXPECT_FLOAT_EQ(item.outlineWidth, 0.02f);
    EXPECT_EQ(item.mainTexture, "");
    EXPECT_EQ(item.mainTextureST, glm::vec4(1, 1, 0, 0));
    EXPECT_FLOAT_EQ(item.grayLine, 1.f);  // full colour
}

// Which renderers the camera sees.
struct VisibilityCase {
    const char* name;
    bool rendererEnabled;
    bool objectActive;
    bool parentActive;
    int layer;
    // Bit n of the mask stands for layer n.
    int cullingMask;
    bool drawn;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name on failure
// instead of the struct's raw bytes.
void PrintTo(const VisibilityCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface is used because TestWithParam would bring in a second ::testing::Test base
// beside the one from SceneFrameTest.
class RendererVisibility : public SceneFrameTest, public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(RendererVisibility, OnlyActiveEnabledRenderersOnSeenLayersAreDrawn) {
    const VisibilityCase& c = GetParam();
    engine::Object* parent = world->CreateObject("Holder");
    engine::Object* o = world->CreateObject("Thing", parent);
    auto* mesh = o->AddComponent<MeshRenderer>();
    auto* line = o->AddComponent<engine::LineRenderer>();
    // Two separate points are needed: a line without length draws no ribbon even when visible, and
    // the shown cases would fail.
    line->positions = {{0, 0, 5}, {1, 0, 5}};
    mesh->setEnabled(c.rendererEnabled);
    line->setEnabled(c.rendererEnabled);
    o->setLayer(c.layer);
    o->SetActive(c.objectActive);
    // Only the parent is switched here, so the parentInactive case hides an object whose own
    // active flag is still true.
    parent->SetActive(c.parentActive);
    camera->cullingMask = c.cullingMask;

    const FrameView frame = Frame();
    EXPECT_EQ(frame.items.size(), c.drawn ? 1u : 0u);
    EXPECT_EQ(frame.ribbons.size(), c.drawn ? 1u : 0u);
}

// Each hidden row changes one condition from the shown row. A mask of -1 has all bits set and sees
// every layer; ~(1 << 19) sees every layer except 19, so an object on 19 is hidden, while 1 << 19
// sees layer 19 alone and shows it.
INSTANTIATE_TEST_SUITE_P(
    Switches, RendererVisibility,
    ::testing::Values(VisibilityCase{"shown", true, true, true, 0, -1, true},
                      VisibilityCase{"rendererOff", false, true, true, 0, -1, false},
                      VisibilityCase{"objectInactive", true, false, true, 0, -1, false},
                      VisibilityCase{"parentInactive", true, true, false, 0, -1, false},
                      VisibilityCase{"layerNotInMask", true, true, true, 19, ~(1 << 19), false},
                      VisibilityCase{"layerInMask", true, true, true, 19, 1 << 19, true}));

TEST_F(SceneFrameTest, MaterialListIsReadAndWrittenWholeAndCopiesAreIndependent) {
    MeshRenderer* r = Mesh("Body");
    Material fade = r->material;  // a run-time copy of the shared look
    fade.shader = "Own/ToonLitAlpha";
    fade.setColor({1, 1, 1, 0.01f});
    Material rim("Own/ToonLitBaseOutLine");
    rim.SetFloat("_RimStrongth", 0.5f);
    // The first entry of the list lands in r->material, as the checks on its alpha below show; the
    // rest follow it in the order given.
    r->setMaterials({fade, rim});

    const auto list = r->materials();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].shader, "Own/ToonLitAlpha");
    EXPECT_FLOAT_EQ(list[1].GetFloat("_RimStrongth"), 0.5f);
    fade.setColor({1, 0, 0, 1});  // changing the copy afterwards leaves the renderer alone
    // The renderer stores copies, so it keeps alpha 0.01 although fade now has alpha 1.
    EXPECT_FLOAT_EQ(r->material.color().a, 0.01f);
    EXPECT_FLOAT_EQ(Frame().items.at(0).color.a, 0.01f);

    r->setMaterials({});  // an empty list keeps what is there
    EXPECT_EQ(r->materials().size(), 2u);
}

TEST_F(SceneFrameTest, TemplateMaterialReadsTextureTilingAndOffset) {
    const nlohmann::json json = nlohmann::json::parse(R"({
        "name": "Beam",
        "components": [ { "type": "MeshRenderer", "mesh": "quad", "castShadows": false,
            "material": { "shader": "Unlit/Additive", "_Color": [1, 0.5, 0, 1], "_MainTex": "Fx/Beam",
                          "_MainTex_ST": [4, 1, -0.25, 0] } } ] })");
    std::string error;
    // On failure the result is empty and the reason is in error, which the assertion prints.
    auto tmpl = engine::Template::Parse("Beam", json, error);
    ASSERT_TRUE(tmpl) << error;
    engine::Object* o = engine::Instantiate(*world, *tmpl);
    ASSERT_TRUE(o);
    auto* r = o->GetComponent<MeshRenderer>();
    EXPECT_FALSE(r->castShadows);
    // The four numbers of _MainTex_ST split into tiling (4, 1) and offset (-0.25, 0), and the
    // frame joins them again in the same order.
    EXPECT_EQ(r->material.mainTextureScale(), glm::vec2(4, 1));
    EXPECT_EQ(r->material.mainTextureOffset(), glm::vec2(-0.25f, 0));
    EXPECT_FALSE(r->material.HasProperty("_MainTex_ST"));  // tiling, not a colour
    EXPECT_EQ(Frame().items.at(0).mainTextureST, glm::vec4(4, 1, -0.25f, 0));
}

}  // namespace

namespace {

struct SamplesCase {
    const char* what;
    // The fields enabled and profile are read only when postProcessing is true, and antialiasing
    // only when profile is true as well.
    bool postProcessing, enabled, profile, antialiasing, allowMSAA;
    int quality, samples;
};
void PrintTo(const SamplesCase& c, std::ostream* os) {
    *os << c.what;
}

class FrameSamplesTest : public SceneFrameTest, public ::testing::WithParamInterface<SamplesCase> {
protected:
    // The setting is static and outlives the world, so without this the deviceOff case would leave
    // 0 behind for whichever test runs next.
    void TearDown() override { engine::QualitySettings::setAntiAliasing(4); }
};

TEST_P(FrameSamplesTest, TheCameraPostProcessingAsksForMultisampling) {
    const SamplesCase& c = GetParam();
    engine::QualitySettings::setAntiAliasing(c.quality);
    camera->allowMSAA = c.allowMSAA;
    if (c.postProcessing) {
        auto* post = camera->gameObject()->AddComponent<engine::PostProcessing>();
        post->setEnabled(c.enabled);
        // With profile false the component is added but its profile is left as created, which must
        // count as no request for multisampling.
        if (c.profile) {
            post->profile = std::make_shared<engine::PostProcessingProfile>();
            post->profile->antialiasing = c.antialiasing;
        }
    }
    EXPECT_EQ(Frame().samples, c.samples);
}

// The first two rows show that the sample count follows the quality setting, 4 or 8. The next five
// each turn off one condition and must drop to 1 although quality stays 4. The last has quality 0
// and still expects 1, since a frame has at least one sample per pixel. The names become part of
// the test names, so they must be unique and contain no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameSamplesTest,
    ::testing::Values(SamplesCase{"on", true, true, true, true, true, 4, 4},
                      SamplesCase{"eightSamples", true, true, true, true, true, 8, 8},
                      SamplesCase{"noPostProcessing", false, true, true, true, true, 4, 1},
                      SamplesCase{"postProcessingOff", true, false, true, true, true, 4, 1},
                      SamplesCase{"noProfile", true, true, false, true, true, 4, 1},
                      SamplesCase{"profileWithout", true, true, true, false, true, 4, 1},
                      SamplesCase{"cameraRefuses", true, true, true, true, false, 4, 1},
                      SamplesCase{"deviceOff", true, true, true, true, true, 0, 1}),
    [](const ::testing::TestParamInfo<SamplesCase>& info) { return std::string(info.param.what); });

}  // namespace
