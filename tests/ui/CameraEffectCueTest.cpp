/*
 * Runs CameraEffectCue objects through whole frames and checks how the camera's shock wave and
 * depth pass respond. The fixture leaves both effects disabled, so one that is found enabled was
 * switched on by a cue. Cue() activates an object and then moves it, and a frame has to run before
 * the outcome can be read from the effect's fields, the camera or the recorded blits.
 */
#include <gtest/gtest.h>

#include "ScreenEffectTestSupport.h"
#include "engine/core/Transform.h"
#include "ui/CameraEffectCue.h"
#include "ui/PP_SoundWave.h"
#include "ui/RenderDepthMap.h"

namespace fxtest {
namespace {

// A camera at the origin looking along +z with its shock wave and depth pass switched off.
class CameraEffectCueTest : public ::testing::Test {
protected:
    void SetUp() override {
        depth = fx.cameraObject->AddComponent<RenderDepthMap>();
        depth->setEnabled(false);
        wave = fx.cameraObject->AddComponent<PP_SoundWave>();
        wave->setEnabled(false);
        // A one-second run fixes the frame counts below: 55 frames after a restart (0.92 s) the
        // wave is still on, after 65 (1.08 s) it is off.
        wave->TotalTime = 1;
    }
    engine::Object* Cue(CameraEffectCue::Effect effect, glm::vec3 at) {
        engine::Object* o = fx.world->CreateObject("Blast");
        // The object stays inactive until effect is set, so the cue never becomes active with
        // another effect.
        o->SetActive(false);
        o->AddComponent<CameraEffectCue>()->effect = effect;
        o->SetActive(true);
        // Pooled effects are placed after they are switched on, as here.
        o->transform()->setPosition(at);
        return o;
    }
    EffectWorld fx;
    RenderDepthMap* depth = nullptr;
    PP_SoundWave* wave = nullptr;
};

// A world position and the wave centre expected for it, as fractions of the picture. For x =
// 5.7735 that is 0.5 + 5.7735 / 23.094 = 0.75; x = 40 would give 2.23 and is held at 1.
struct CentreCase {
    glm::vec3 at;
    float x, y;
};

// 400 x 200, 60 degrees high: at distance 10 the picture is 11.547 high and 23.094 wide.
const CentreCase kCentres[] = {
    {{0, 0, 10}, 0.5f, 0.5f},          {{5.7735f, 0, 10}, 0.75f, 0.5f},
    {{0, -2.88675f, 10}, 0.5f, 0.25f}, {{0, 0, -10}, 0.5f, 0.5f},  // behind the camera
    {{40, 0, 10}, 1.0f, 0.5f},                                     // off the picture: its edge
};

TEST_F(CameraEffectCueTest, EachActivationRestartsTheShockWaveWhereTheBlastShows) {
    for (const CentreCase& c : kCentres) {
        SCOPED_TRACE(c.at.x + c.at.y + c.at.z);
        engine::Object* blast = Cue(CameraEffectCue::Effect::ShockWave, c.at);
        fx.Frames(1, 1.0 / 60);
        EXPECT_TRUE(wave->enabled());
        EXPECT_NEAR(wave->centerX, c.x, 1e-3);
        EXPECT_NEAR(wave->centerY, c.y, 1e-3);
        EXPECT_FLOAT_EQ(wave->Time1, 0);  // started after this frame's updates
        ASSERT_EQ(fx.backend.blits.size(), 1u);
        EXPECT_EQ(fx.backend.blits[0].shader, PP_SoundWave::ShaderName);
        // Half a second leaves the wave running, so a Time1 of 0 in the next case shows a restart.
        fx.Frames(30, 1.0 / 60);
        fx.world->Destroy(blast);
    }
}

TEST_F(CameraEffectCueTest, AReusedBlastRestartsARunningWave) {
    engine::Object* blast = Cue(CameraEffectCue::Effect::ShockWave, {0, 0, 10});
    fx.Frames(40, 1.0 / 60);
    ASSERT_GT(wave->Time1, 0.6f);
    blast->SetActive(false);
    fx.Frames(1, 1.0 / 60);
    EXPECT_TRUE(wave->enabled());  // a blast going away does not stop its wave
    blast->SetActive(true);
    fx.Frames(1, 1.0 / 60);
    EXPECT_FLOAT_EQ(wave->Time1, 0);
    EXPECT_FLOAT_EQ(wave->Black, 0.001f);
    fx.Frames(55, 1.0 / 60);
    EXPECT_TRUE(wave->enabled());
    fx.Frames(10, 1.0 / 60);
    EXPECT_FALSE(wave->enabled());  // TotalTime 1
}

TEST_F(CameraEffectCueTest, TheDepthPassRunsWhileAMapCarriesIt) {
    engine::Object* map = Cue(CameraEffectCue::Effect::DepthPass, {0, 0, 0});
    // The planes change after the cue is activated, so the pass must pick them up no earlier than
    // this frame.
    fx.camera->nearClipPlane = 0.5f;
    fx.camera->farClipPlane = 200;
    fx.Frames(1, 1.0 / 60);
    EXPECT_TRUE(depth->enabled());
    EXPECT_EQ(fx.camera->depthTextureMode, engine::DepthTextureMode::Depth);
    ASSERT_EQ(fx.backend.blits.size(), 1u);
    const RecordingBackend::BlitSeen& b = fx.backend.blits[0];
    EXPECT_EQ(b.shader, RenderDepthMap::DefaultShader);
    EXPECT_TRUE(b.depth);
    EXPECT_FLOAT_EQ(b.material->GetFloat("_Near"), 0.5f);
    EXPECT_FLOAT_EQ(b.material->GetFloat("_Far"), 200);
    fx.world->Destroy(map);
    fx.Frames(1, 1.0 / 60);
    EXPECT_FALSE(depth->enabled());
    EXPECT_EQ(fx.camera->depthTextureMode, engine::DepthTextureMode::None);
    EXPECT_FALSE(fx.backend.throughEffects);
}

TEST_F(CameraEffectCueTest, CuesWithoutTheirCameraEffectDoNothing) {
    // This takes the fixture's wave and depth components with it, so neither pointer may be used
    // from here on.
    fx.world->Destroy(fx.cameraObject);
    fx.Frames(1, 1.0 / 60);
    engine::Object* other = fx.world->CreateObject("PlainCamera");
    other->setTag("MainCamera");
    other->AddComponent<engine::Camera>();
    Cue(CameraEffectCue::Effect::ShockWave, {0, 0, 10});
    Cue(CameraEffectCue::Effect::DepthPass, {0, 0, 0});
    fx.Frames(2, 1.0 / 60);
    EXPECT_FALSE(fx.backend.throughEffects);
}

}  // namespace
}  // namespace fxtest
