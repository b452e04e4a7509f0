/*
 * Runs image effects through a SceneRenderer on a backend that records its work instead of
 * drawing, and compares the recorded blits, targets and presented texture. Each World::Step draws
 * a frame: the scene goes into a texture, the main camera's enabled effects pass it along from
 * source to destination, and the last result is presented. With no effect to run, the scene goes
 * straight to the frame, which the records show as id 0. The test effects log their calls in
 * gCalls, which SetUp clears. The last test uses the texture pool by itself, without a renderer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Shaders.h"

namespace engine {

// Argument-dependent lookup finds this for the nested record type because it sits in namespace
// engine; in the unnamed namespace below, googletest would miss it.
void PrintTo(const NullRenderBackend::BlitRecord& b, std::ostream* os) {
    *os << b.source << "->" << b.destination << " " << b.shader << "#" << b.pass << " depth " << b.depth;
}

}  // namespace engine

namespace {

using engine::ImageEffect;
using engine::ImageEffectContext;
using engine::NullRenderBackend;
using engine::RenderTexture;
using Blit = NullRenderBackend::BlitRecord;

// What each effect saw in the last frame, in call order.
struct Call {
    std::string effect;
    int64_t source, destination;
    // Size of the source texture, not of the destination.
    int width, height;
};
// Global because the world creates the effects through AddComponent, which the tests call without
// arguments, so no list is handed to them.
std::vector<Call> gCalls;

class Invert : public ImageEffect {
public:
    void OnRenderImage(RenderTexture& source, RenderTexture& destination, ImageEffectContext& ctx) override {
        gCalls.push_back({"Invert", source.id(), destination.id(), source.width(), source.height()});
        ctx.Blit(source, destination, "Test/Invert");
    }
};

// Tints through a half-size temporary, and may switch another effect off on its way.
class Tint : public ImageEffect {
public:
    engine::Behaviour* switchOff = nullptr;
    // Id of the half-size texture, kept after its release so that tests can find it in the blit
    // records and compare it between frames.
    int64_t temporary = 0;
    void OnRenderImage(RenderTexture& source, RenderTexture& destination, ImageEffectContext& ctx) override {
        gCalls.push_back({"Tint", source.id(), destination.id(), source.width(), source.height()});
        // On the 400 x 200 test screen this asks for 200 x 100.
        auto half =
            ctx.GetTemporary(ctx.width() / 2, ctx.height() / 2, engine::RenderTextureFormat::DefaultHDR);
        temporary = half->id();
        engine::Material m("Test/Tint");
        m.SetColor("_Tint", {1, 0.5f, 1, 1});
        // Without a shader name this is a plain copy, recorded with an empty shader and pass 0.
        ctx.Blit(source, *half);
        // Pass 1 is the second one, which is why SetUp registers Test/Tint with two passes.
        ctx.Blit(*half, destination, m, 1);
        ctx.ReleaseTemporary(half);
        // This happens while the frame's effects are still running, so the renderer has to check
        // the enabled state just before each effect and not once at the start.
        if (switchOff) switchOff->setEnabled(false);
    }
};

class DepthView : public ImageEffect {
public:
    bool sawDepth = false;
    void OnRenderImage(RenderTexture& source, RenderTexture& destination, ImageEffectContext& ctx) override {
        sawDepth = ctx.depthTexture() != nullptr;
        ctx.Blit(source, destination, "Test/Invert");
    }
};

class ImageEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Test/Invert gets a single pass, so pass 0 is valid and the pass 3 asked for by a later
        // test is not.
        engine::Shaders::Register({"Test/Invert", engine::Shader::Kind::Image, {}, {"void main() {}"}});
        engine::Shaders::Register(
            {"Test/Tint", engine::Shader::Kind::Image, {}, {"void main() {}", "void main() {}"}});
        engine::Screen::SetSize(400, 200);
        gCalls.clear();
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        renderer = std::make_unique<engine::SceneRenderer>(backend);
        world->AddSystem(renderer.get());
        cameraObject = world->CreateObject("Camera");
        camera = cameraObject->AddComponent<engine::Camera>();
    }
    void TearDown() override {
        // The system was added as a plain pointer, and members are destroyed in reverse order,
        // renderer before world, so the world must let go of it first.
        world->RemoveSystem(renderer.get());
        // The screen size is process-wide and would otherwise carry over into other tests.
        engine::Screen::SetSize(1080, 1920);
    }
    engine::RenderTexturePool& pool() { return world->Service<engine::RenderTexturePool>(); }

    // Declared before the renderer built on it, so it is destroyed after the renderer.
    NullRenderBackend backend;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::SceneRenderer> renderer;
    engine::Object* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(ImageEffectTest, WithoutEffectsTheSceneGoesStraightToTheFrame) {
    world->Step(1.0 / 60);
    EXPECT_EQ(backend.framesDrawn(), 1);
    EXPECT_EQ(backend.lastSceneTarget(), 0);
    EXPECT_TRUE(backend.lastBlits().empty());
    EXPECT_EQ(backend.lastPresented(), 0);
}

TEST_F(ImageEffectTest, EffectsRunInComponentOrderEachOnTheOneBeforesResult) {
    cameraObject->AddComponent<Invert>();
    auto* tint = cameraObject->AddComponent<Tint>();
    world->Step(1.0 / 60);

    ASSERT_EQ(gCalls.size(), 2u);
    const int64_t scene = backend.lastSceneTarget();
    // Effects need a texture to read from, so the scene must not go to the frame itself, id 0.
    ASSERT_NE(scene, 0);
    EXPECT_EQ(gCalls[0].effect, "Invert");
    EXPECT_EQ(gCalls[0].source, scene);
    EXPECT_EQ(gCalls[0].width, 400);
    EXPECT_EQ(gCalls[0].height, 200);
    EXPECT_EQ(gCalls[1].effect, "Tint");
    EXPECT_EQ(gCalls[1].source, gCalls[0].destination);
    // The expected chain is scene to Invert's result, a plain copy of that into the half-size
    // temporary, then pass 1 of the tint into the final texture.
    EXPECT_EQ(backend.lastBlits(),
              (std::vector<Blit>{{scene, gCalls[0].destination, "Test/Invert", 0, 0},
                                 {gCalls[0].destination, tint->temporary, "", 0, 0},
                                 {tint->temporary, gCalls[1].destination, "Test/Tint", 1, 0}}));
    EXPECT_EQ(backend.lastPresented(), gCalls[1].destination);
    EXPECT_EQ(pool().inUse(), 0u);  // every texture of the frame went back
}

TEST_F(ImageEffectTest, SwitchedOffEffectsAreSkippedAlsoWhenAnEarlierOneSwitchesThemOff) {
    auto* tint = cameraObject->AddComponent<Tint>();
    auto* invert = cameraObject->AddComponent<Invert>();
    tint->switchOff = invert;
    world->Step(1.0 / 60);
    ASSERT_EQ(gCalls.size(), 1u);
    EXPECT_EQ(gCalls[0].effect, "Tint");
    // The chain has to end at Tint's result, although a second effect was still enabled when the
    // frame began.
    EXPECT_EQ(backend.lastPresented(), gCalls[0].destination);

    gCalls.clear();
    tint->setEnabled(false);  // no effect left: straight to the frame again
    world->Step(1.0 / 60);
    EXPECT_TRUE(gCalls.empty());
    EXPECT_EQ(backend.lastSceneTarget(), 0);
}

TEST_F(ImageEffectTest, OnlyTheMainCamerasEffectsRun) {
    // Invert itself stays enabled but sits on the object of a switched-off camera; the main camera
    // is then the other one, which has no effects.
    camera->setEnabled(false);
    engine::Object* other = world->CreateObject("UICamera");
    other->AddComponent<engine::Camera>();
    cameraObject->AddComponent<Invert>();
    world->Step(1.0 / 60);
    EXPECT_TRUE(gCalls.empty());
    EXPECT_EQ(backend.lastSceneTarget(), 0);
}

TEST_F(ImageEffectTest, DepthTextureExistsOnlyWhenTheCameraAsksForIt) {
    auto* view = cameraObject->AddComponent<DepthView>();
    world->Step(1.0 / 60);
    EXPECT_FALSE(view->sawDepth);
    EXPECT_EQ(backend.lastDepthTarget(), 0);

    // The mode is changed between two steps on the same camera, so the renderer must read it anew
    // for each frame.
    camera->depthTextureMode = engine::DepthTextureMode::Depth;
    world->Step(1.0 / 60);
    EXPECT_TRUE(view->sawDepth);
    ASSERT_NE(backend.lastDepthTarget(), 0);
    ASSERT_EQ(backend.lastBlits().size(), 1u);
    EXPECT_EQ(backend.lastBlits()[0].depth, backend.lastDepthTarget());
}

TEST_F(ImageEffectTest, TemporariesAreReusedAcrossFramesAndFreedOnceUnused) {
    cameraObject->AddComponent<Invert>();
    auto* tint = cameraObject->AddComponent<Tint>();
    world->Step(1.0 / 60);
    const int64_t firstTemporary = tint->temporary;
    EXPECT_EQ(pool().freeCount(), 4u);  // the scene, two full-size results, the half-size temporary
    world->Step(1.0 / 60);
    EXPECT_EQ(tint->temporary, firstTemporary);
    EXPECT_EQ(pool().freeCount(), 4u);  // the second frame made no new ones

    cameraObject->GetComponent<Invert>()->setEnabled(false);
    tint->setEnabled(false);
    // The loop runs kKeepFrames + 1 times, one frame more than the keep limit, so that every idle
    // texture is past it.
    for (int i = 0; i <= engine::RenderTexturePool::kKeepFrames; ++i) world->Step(1.0 / 60);
    EXPECT_EQ(pool().freeCount(), 0u);
}

TEST_F(ImageEffectTest, UnknownShaderOrPassCopiesPlainlyAndWarnsOnce) {
    struct Broken : ImageEffect {
        void OnRenderImage(RenderTexture& source, RenderTexture& destination,
                           ImageEffectContext& ctx) override {
            ctx.Blit(source, destination, "Test/Missing");
            // The shader exists here but has no such pass, which takes the same plain-copy
            // fallback as an unknown name.
            ctx.Blit(source, destination, "Test/Invert", 3);
        }
    };
    cameraObject->AddComponent<Broken>();
    std::vector<std::string> warnings;
    engine::Log::SetEchoToStderr(false);
    const int id = engine::Log::Subscribe([&](engine::LogLevel level, std::string_view m) {
        if (level == engine::LogLevel::Warning) warnings.emplace_back(m);
    });
    world->Step(1.0 / 60);
    world->Step(1.0 / 60);
    engine::Log::Unsubscribe(id);
    engine::Log::SetEchoToStderr(true);

    ASSERT_EQ(backend.lastBlits().size(), 2u);
    EXPECT_EQ(backend.lastBlits()[0].shader, "");
    EXPECT_EQ(backend.lastBlits()[1].shader, "");
    // Two frames with two bad blits each make four failures but two warnings, one for each
    // distinct problem.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("Test/Missing"), std::string::npos);
    EXPECT_NE(warnings[1].find("pass 3"), std::string::npos);
}

TEST(RenderTexturePoolTest, GivesBackOnlyWhatItLentAndMatchesSizeAndFormat) {
    engine::World world(std::make_unique<engine::ManualClock>());
    auto& pool = world.Service<engine::RenderTexturePool>();
    // The static call names no pool, yet the counts below show that it borrows from this world's,
    // so the world has to exist first.
    auto a = RenderTexture::GetTemporary(128, 64);
    auto b = RenderTexture::GetTemporary(128, 64, engine::RenderTextureFormat::DefaultHDR);
    EXPECT_NE(a, b);
    EXPECT_EQ(pool.inUse(), 2u);
    RenderTexture::ReleaseTemporary(a);
    EXPECT_EQ(RenderTexture::GetTemporary(128, 64), a);  // same size and format: reused
    EXPECT_NE(RenderTexture::GetTemporary(128, 64), a);  // already out again: a new one

    engine::Log::SetEchoToStderr(false);
    pool.Release(std::make_shared<RenderTexture>(8, 8));  // never lent: ignored
    pool.Release(b);
    pool.Release(b);  // twice: ignored
    engine::Log::SetEchoToStderr(true);
    // Texture a and the one made after it are still lent out, so b is the single free texture;
    // counting the stranger or the second release would give more.
    EXPECT_EQ(pool.freeCount(), 1u);

    // Integer division makes the width 0, and the height is given as 0; both are raised to 1.
    auto tiny = RenderTexture::GetTemporary(1080 / 2048, 0);  // sizes that round down to nothing
    EXPECT_EQ(tiny->width(), 1);
    EXPECT_EQ(tiny->height(), 1);
}

}  // namespace
