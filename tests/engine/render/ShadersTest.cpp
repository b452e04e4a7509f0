/*
 * Checks the shader registry and the texture slots of a material. A table compares the look of
 * each listed built-in surface shader, and further tests cover the fallback for names that cannot
 * draw a surface, the registration of image shaders, and how a material stores paths, render
 * textures and tiling. The registry is static, and nothing here takes out what a test registers,
 * so test shaders use names of their own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shaders.h"

namespace {

using engine::Shader;
using engine::Shaders;
using engine::SurfaceLook;
using Blend = SurfaceLook::Blend;

// Collects log warnings for as long as it is in scope and silences stderr meanwhile. The listener
// captures this, so the object must stay where it was built until the destructor unsubscribes it.
struct Warnings {
    Warnings() {
        engine::Log::SetEchoToStderr(false);
        id = engine::Log::Subscribe([this](engine::LogLevel level, std::string_view m) {
            // The message arrives as a string_view, so its text is copied into a string that stays
            // valid after the callback.
            if (level == engine::LogLevel::Warning) seen.emplace_back(m);
        });
    }
    ~Warnings() {
        engine::Log::Unsubscribe(id);
        // Turns the echo on whatever it was before, so scopes of this type should not be nested:
        // the inner one would end the silence early.
        engine::Log::SetEchoToStderr(true);
    }
    int id = 0;
    std::vector<std::string> seen;
};

struct LookCase {
    const char* shader;
    bool lit, toon, rim, outline, textured, grayLine;
    Blend blend;
};

void PrintTo(const LookCase& c, std::ostream* os) {
    *os << c.shader;
}

class BuiltInSurfaceShaders : public ::testing::TestWithParam<LookCase> {};

TEST_P(BuiltInSurfaceShaders, HaveTheLookTheGameExpects) {
    const LookCase& c = GetParam();
    const Shader* s = Shaders::Find(c.shader);
    // Find gives null for an unknown name; stopping here keeps the checks below from dereferencing
    // it.
    ASSERT_TRUE(s);
    EXPECT_EQ(s->kind, Shader::Kind::Surface);
    EXPECT_EQ(s->look.lit, c.lit);
    EXPECT_EQ(s->look.toon, c.toon);
    EXPECT_EQ(s->look.rim, c.rim);
    EXPECT_EQ(s->look.outline, c.outline);
    EXPECT_EQ(s->look.textured, c.textured);
    EXPECT_EQ(s->look.grayLine, c.grayLine);
    EXPECT_EQ(s->look.blend, c.blend);
}

// Own/ToonLitAlpha differs from the base toon shader in two ways, no outline and alpha blending.
// UI/Default is the one row that honours grayLine.
INSTANTIATE_TEST_SUITE_P(
    Names, BuiltInSurfaceShaders,
    ::testing::Values(LookCase{"Own/ToonLitBaseOutLine", true, true, true, true, true, false, Blend::Opaque},
                      LookCase{"Own/ToonLitAlpha", true, true, true, false, true, false, Blend::Alpha},
                      LookCase{"Unlit/Color", false, false, false, false, false, false, Blend::Opaque},
                      LookCase{"Unlit/Texture", false, false, false, false, true, false, Blend::Opaque},
                      LookCase{"Unlit/Transparent", false, false, false, false, true, false, Blend::Alpha},
                      LookCase{"Unlit/Additive", false, false, false, false, true, false, Blend::Additive},
                      LookCase{"UI/Default", false, false, false, false, true, true, Blend::Alpha}));

TEST(ShadersTest, UnknownSurfaceShaderFallsBackToTheToonOneWithOneWarningPerName) {
    Warnings warnings;
    const Shader& fallback = *Shaders::Find(Shaders::kDefault);
    // Addresses are compared, so the registry must return its own entry and not a copy that looks
    // the same.
    EXPECT_EQ(&Shaders::ResolveSurface("Legacy/NoSuchShader"), &fallback);
    EXPECT_EQ(&Shaders::ResolveSurface("Legacy/NoSuchShader"), &fallback);
    EXPECT_EQ(&Shaders::ResolveSurface(Shaders::kBlitCopy), &fallback);  // an image shader cannot draw a mesh
    EXPECT_EQ(&Shaders::ResolveSurface(""), &fallback);                  // no name: the default, quietly
    EXPECT_EQ(&Shaders::ResolveSurface("Unlit/Color"), Shaders::Find("Unlit/Color"));
    // Five lookups give two warnings: the unknown name warns once although asked for twice, the
    // image shader warns once, and the empty and the valid name add none.
    ASSERT_EQ(warnings.seen.size(), 2u);
    EXPECT_NE(warnings.seen[0].find("Legacy/NoSuchShader"), std::string::npos);
    EXPECT_NE(warnings.seen[1].find(Shaders::kBlitCopy), std::string::npos);
}

TEST(ShadersTest, ImageShadersRegisterWithTheirPassesAndBadOnesAreRefused) {
    const int before = Shaders::generation();
    EXPECT_TRUE(
        Shaders::Register({"Test/TwoPass", Shader::Kind::Image, {}, {"void main() {}", "void main() {}"}}));
    ASSERT_TRUE(Shaders::Find("Test/TwoPass"));
    EXPECT_EQ(Shaders::Find("Test/TwoPass")->passes.size(), 2u);
    EXPECT_GT(Shaders::generation(), before);  // backends rebuild their programs

    Warnings quiet;  // errors are logged; only the answers matter here
    // An image shader needs at least one pass, and a refused one must not be left in the registry.
    EXPECT_FALSE(Shaders::Register({"Test/NoPass", Shader::Kind::Image, {}, {}}));
    EXPECT_FALSE(Shaders::Find("Test/NoPass"));
    EXPECT_FALSE(Shaders::Register({"", Shader::Kind::Surface, {}, {}}));
    // The pass list is valid here, so the refusal comes from the name: the default surface shader
    // cannot be turned into an image shader, and its entry stays as it was.
    EXPECT_FALSE(Shaders::Register({Shaders::kDefault, Shader::Kind::Image, {}, {"void main() {}"}}));
    EXPECT_EQ(Shaders::Find(Shaders::kDefault)->kind, Shader::Kind::Surface);
}

TEST(MaterialTest, RenderTextureAndPathShareOneTextureSlotAndTheTextureIsNotKeptAlive) {
    engine::Material m("Hidden/Flash");
    auto frozen = std::make_shared<engine::RenderTexture>(64, 32);
    m.SetTexture("_LockTex", "Textures/Placeholder");
    m.SetTexture("_LockTex", frozen);
    EXPECT_EQ(m.GetTexture("_LockTex"), "");  // the render texture replaced the path
    // The slot compares equal to frozen while frozen is the only lasting owner; the material must
    // hold a reference that does not count, or the reset() below would not destroy the texture.
    EXPECT_EQ(m.GetRenderTexture("_LockTex"), frozen);
    EXPECT_TRUE(m.HasProperty("_LockTex"));

    frozen.reset();  // released elsewhere: the material must not hand out a dead texture
    EXPECT_EQ(m.GetRenderTexture("_LockTex"), nullptr);

    m.SetTexture("_LockTex", "Textures/Other");
    // Writing a path clears the render texture entry even though its texture has already expired.
    EXPECT_TRUE(m.renderTextures().empty());
    EXPECT_EQ(m.GetTexture("_LockTex"), "Textures/Other");
}

TEST(MaterialTest, TextureTilingAndOffsetDefaultToIdentityAndAreKeptPerTexture) {
    engine::Material m;
    EXPECT_EQ(m.mainTextureScale(), glm::vec2(1, 1));
    EXPECT_EQ(m.mainTextureOffset(), glm::vec2(0, 0));
    m.setMainTextureOffset({-0.1f, 0});  // scrolling leaves the tiling alone
    EXPECT_EQ(m.mainTextureScale(), glm::vec2(1, 1));
    m.setMainTextureScale({3, 1});
    EXPECT_EQ(m.mainTextureOffset(), glm::vec2(-0.1f, 0));
    // The main texture was set to (3, 1) above; another texture name still has its own untouched
    // tiling.
    EXPECT_EQ(m.GetTextureScale("_Emission"), glm::vec2(1, 1));
}

}  // namespace
