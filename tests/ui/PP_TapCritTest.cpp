#include <gtest/gtest.h>

#include "ScreenEffectTestSupport.h"
#include "engine/render/Shaders.h"
#include "ui/ColorCorrectionLookup_Own.h"
#include "ui/PP_TapCrit.h"

namespace fxtest {
namespace {

const int kLockSet = engine::Material::PropertyToID("_LockSet");
const int kWhiteSet = engine::Material::PropertyToID("_WhiteSet");
const int kRemain = engine::Material::PropertyToID("_Remain");

// The flash on a camera with its colour grade behind it, both switched off as the scene keeps them.
class TapCritFlashTest : public ::testing::Test {
protected:
    void SetUp() override {
        flash = fx.cameraObject->AddComponent<PP_TapCrit>();
        grade = fx.cameraObject->AddComponent<ColorCorrectionLookup_Own>();
        grade->Remain = 1.5f;
        flash->ColorCorrection = grade;
        flash->setEnabled(false);
        grade->setEnabled(false);
    }
    // The last frame's blit through the flash's shader, or null.
    const RecordingBackend::BlitSeen* Through() const {
        for (const auto& b : fx.backend.blits)
            if (b.shader == PP_TapCrit::ShaderName) return &b;
        return nullptr;
    }

    EffectWorld fx;
    PP_TapCrit* flash = nullptr;
    ColorCorrectionLookup_Own* grade = nullptr;
};

struct FlashFrame {
    int frame;       // frames since the flash was switched on
    int step;        // 0 live, 1 frozen
    bool on;         // the component still enabled after the frame
    float lockSet;   // weight of the frozen picture in that frame's blit (when frozen)
    float whiteSet;  // white over it
};

// Frames of 1/128 s (sums are exact): 0.1 s live, then the frozen picture's weight falls as
// 1 - (t / 0.2)^2.5 and the white as (1 - (t / 0.05)^3) x 0.5 while t < 0.05, t counted from the
// freezing frame (which already adds its own frame time); off once t reaches 0.2.
const FlashFrame kNormalFlash[] = {
    {6, 0, true, 0, 0},                   // 0.047 s
    {12, 0, true, 0, 0},                  // 0.094 s: still live
    {13, 1, true, 0.999698f, 0.498093f},  // t = 1/128
    {18, 1, true, 0.973406f, 0.088013f},  // t = 6/128 = 0.047
    {19, 1, true, 0.960903f, 0},          // t = 7/128: the white is over
    {37, 1, true, 0.057568f, 0},          // t = 25/128 = 0.195
    {38, 0, false, 0, 0},                 // t = 26/128 >= 0.2: switched off
};

TEST_F(TapCritFlashTest, NormalFlashShowsLiveThenFrozenFadingWithWhiteOnlyAtItsStart) {
    flash->setEnabled(true);
    int done = 0;
    for (const FlashFrame& c : kNormalFlash) {
        SCOPED_TRACE(c.frame);
        fx.Frames(c.frame - done, 1.0 / 128);
        done = c.frame;
        EXPECT_EQ(flash->Step, c.step);
        EXPECT_EQ(flash->enabled(), c.on);
        if (!c.on) {
            EXPECT_FALSE(fx.backend.throughEffects);  // the frame goes out untouched
            EXPECT_EQ(flash->LockPic, nullptr);
            EXPECT_FALSE(flash->m_Material.has_value());
            continue;
        }
        if (c.step == 0) {
            ASSERT_EQ(fx.backend.blits.size(), 1u);
            EXPECT_EQ(fx.backend.blits[0].shader, "");  // a plain copy of the live picture
            continue;
        }
        const RecordingBackend::BlitSeen* through = Through();
        ASSERT_NE(through, nullptr);
        EXPECT_NEAR(through->material->GetFloat(kLockSet), c.lockSet, 1e-5);
        EXPECT_NEAR(through->material->GetFloat(kWhiteSet), c.whiteSet, 1e-5);
        EXPECT_EQ(through->material->GetRenderTexture("_LockTex"), flash->LockPic);
        EXPECT_FALSE(grade->enabled());  // only the strong flash grades
    }
}

TEST_F(TapCritFlashTest, TheFrozenPictureIsTheFrameOfTheFreezingMomentKeptAtFullSize) {
    flash->setEnabled(true);
    fx.Frames(13, 1.0 / 128);
    ASSERT_NE(flash->LockPic, nullptr);
    EXPECT_EQ(flash->LockPic->width(), 400);
    EXPECT_EQ(flash->LockPic->height(), 200);
    // The capture copies that frame's scene; the flash then draws through its shader.
    ASSERT_EQ(fx.backend.blits.size(), 2u);
    EXPECT_EQ(fx.backend.blits[0].source, fx.backend.sceneTarget);
    EXPECT_EQ(fx.backend.blits[0].destination, flash->LockPic->id());
    EXPECT_EQ(fx.backend.blits[0].shader, "");
    const int64_t captured = flash->LockPic->id();
    fx.Frames(1, 1.0 / 128);
    ASSERT_EQ(fx.backend.blits.size(), 1u);  // no second capture
    EXPECT_EQ(flash->LockPic->id(), captured);
}

// Frames of 1/512 s: 0.01 s live, then 0.06 s frozen with 0.025 s of white; the grade switched
// on while the frozen picture shows.
const FlashFrame kStrongFlash[] = {
    {5, 0, true, 0, 0},                   // 0.0098 s
    {6, 1, true, 0.999809f, 0.499762f},   // t = 1/512
    {17, 1, true, 0.904633f, 0.088013f},  // t = 12/512 = 0.0234
    {18, 1, true, 0.883506f, 0},          // t = 13/512
    {35, 1, true, 0.057568f, 0},          // t = 30/512 = 0.0586
    {36, 0, false, 0, 0},                 // t = 31/512 >= 0.06
};

TEST_F(TapCritFlashTest, StrongFlashRunsShorterAndSwitchesTheGradeOnWhileFrozen) {
    flash->setEnabled(true);
    flash->Init(2);
    EXPECT_TRUE(flash->GodTapState);
    EXPECT_NEAR(flash->_WhiteTimeMax, 0.01f, 1e-7);
    EXPECT_NEAR(flash->_ResumeTimeMax, 0.025f, 1e-7);
    EXPECT_NEAR(flash->_AlphaTimeMax, 0.06f, 1e-7);
    int done = 0;
    for (const FlashFrame& c : kStrongFlash) {
        SCOPED_TRACE(c.frame);
        fx.Frames(c.frame - done, 1.0 / 512);
        done = c.frame;
        EXPECT_EQ(flash->Step, c.step);
        EXPECT_EQ(flash->enabled(), c.on);
        EXPECT_EQ(grade->enabled(), c.step == 1 || !c.on);
        if (c.step != 1) continue;
        const RecordingBackend::BlitSeen* through = Through();
        ASSERT_NE(through, nullptr);
        EXPECT_NEAR(through->material->GetFloat(kLockSet), c.lockSet, 1e-5);
        EXPECT_NEAR(through->material->GetFloat(kWhiteSet), c.whiteSet, 1e-5);
    }
    // The lengths of the strong run do not stay for the next one.
    flash->setEnabled(true);
    EXPECT_FALSE(flash->GodTapState);
    EXPECT_FLOAT_EQ(flash->_AlphaTimeMax, 0.2f);
}

struct CloseFrame {
    int frames;  // of 1/128 s since GodTapOver
    bool on;
    float remain;
};

// CloseTime 1 falls by 2 a second; the strength is CloseTime x 1.5 until CloseTime drops below 0,
// then the grade is off and keeps the scene's strength for its next run.
const CloseFrame kClosing[] = {
    {16, true, 1.125f},  // 0.125 s
    {32, true, 0.75f},   // 0.25 s
    {64, true, 0},       // 0.5 s: CloseTime exactly 0
    {65, false, 1.5f},
};

TEST_F(TapCritFlashTest, GodTapOverClosesTheGradeOverHalfASecond) {
    flash->setEnabled(true);
    flash->Init(2);
    fx.Frames(10, 1.0 / 512);
    ASSERT_TRUE(grade->enabled());
    flash->GodTapOver();
    EXPECT_FALSE(flash->GodTapState);
    EXPECT_TRUE(grade->isClosing);
    int done = 0;
    for (const CloseFrame& c : kClosing) {
        SCOPED_TRACE(c.frames);
        fx.Frames(c.frames - done, 1.0 / 128);
        done = c.frames;
        EXPECT_EQ(grade->enabled(), c.on);
        EXPECT_NEAR(grade->Remain, c.remain, 1e-5);
    }
    EXPECT_FALSE(grade->isClosing);
    EXPECT_FLOAT_EQ(grade->CloseTime, 1);
    EXPECT_FLOAT_EQ(grade->BaseRemain, -1);
}

TEST_F(TapCritFlashTest, GodTapOverLeavesAGradeThatIsOffAsItIs) {
    flash->setEnabled(true);
    flash->Init(2);
    flash->GodTapOver();  // before the frozen picture switched the grade on
    EXPECT_FALSE(grade->isClosing);
    fx.Frames(10, 1.0 / 512);
    EXPECT_FALSE(grade->enabled());  // the run is no longer the strong one
    // Its next run grades at full strength for as long as it is on.
    grade->setEnabled(true);
    fx.Frames(100, 1.0 / 128);
    EXPECT_TRUE(grade->enabled());
    EXPECT_FLOAT_EQ(grade->Remain, 1.5f);
}

TEST_F(TapCritFlashTest, InitRestartsARunningFlashFromTheLivePicture) {
    flash->setEnabled(true);
    fx.Frames(20, 1.0 / 128);
    ASSERT_EQ(flash->Step, 1);
    flash->Init(1);
    EXPECT_EQ(flash->Step, 0);
    EXPECT_EQ(flash->LockPic, nullptr);
    EXPECT_FLOAT_EQ(flash->AlphaTime, 0);
    fx.Frames(1, 1.0 / 128);
    ASSERT_EQ(fx.backend.blits.size(), 1u);
    EXPECT_EQ(fx.backend.blits[0].shader, "");
}

TEST_F(TapCritFlashTest, AMissingShaderSwitchesTheFlashOffOnItsFirstFrameAndIsSaidOnce) {
    ErrorLines errors;
    flash->shader = "Own/NoSuchFlash";
    flash->setEnabled(true);
    fx.Frames(1, 1.0 / 60);
    EXPECT_FALSE(flash->enabled());
    EXPECT_FALSE(fx.backend.throughEffects);
    auto* second = fx.world->CreateObject("Other")->AddComponent<PP_TapCrit>();
    second->shader = "Own/NoSuchFlash";
    fx.Frames(1, 1.0 / 60);
    EXPECT_FALSE(second->enabled());
    EXPECT_EQ(errors.Containing("Own/NoSuchFlash"), 1);
}

struct GradeCase {
    float remain;
    const char* strip;
    float usedRemain;  // after the render's clamp
    float hasStrip;
};

const GradeCase kGrades[] = {
    {1.2f, "", 1.2f, 0},               // no strip: the identity table
    {2.5f, "Texture/Lut/Warm", 2, 1},  // at most 2
    {-0.5f, "Texture/Lut/Warm", 0, 1},
};

TEST_F(TapCritFlashTest, TheGradeClampsItsStrengthAndUsesTheIdentityWithoutAStrip) {
    for (const GradeCase& c : kGrades) {
        SCOPED_TRACE(c.remain);
        grade->Remain = c.remain;
        grade->LookupTexture = c.strip;
        grade->setEnabled(true);
        fx.Frames(1, 1.0 / 60);
        ASSERT_EQ(fx.backend.blits.size(), 1u);
        const RecordingBackend::BlitSeen& b = fx.backend.blits[0];
        EXPECT_EQ(b.shader, ColorCorrectionLookup_Own::ShaderName);
        EXPECT_FLOAT_EQ(b.material->GetFloat(kRemain), c.usedRemain);
        EXPECT_FLOAT_EQ(grade->Remain, c.usedRemain);
        EXPECT_FLOAT_EQ(b.material->GetFloat("_HasClut"), c.hasStrip);
        EXPECT_EQ(b.material->GetTexture("_ClutTex"), c.strip);
    }
}

}  // namespace
}  // namespace fxtest
