/*
 * Runs the PP_SoundWave screen effect frame by frame and checks its strength, darkening and centre
 * jitter, both on the component and on the material of the blit that a recording backend saw. Each
 * test begins with the effect off and switches it on itself, so time counts from that moment. The
 * timeline uses frames of 1/128 s because they add up exactly in binary.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ScreenEffectTestSupport.h"
#include "ui/PP_SoundWave.h"

namespace fxtest {
namespace {

class SoundWaveTimelineTest : public ::testing::Test {
protected:
    void SetUp() override {
        wave = fx.cameraObject->AddComponent<PP_SoundWave>();
        // Off at first, so that a test can set fields and the first frame it runs is frame 1 of
        // the timeline.
        wave->setEnabled(false);
        wave->TotalTime = 2;
    }
    EffectWorld fx;
    PP_SoundWave* wave = nullptr;
};

struct WaveFrame {
    int frame;  // of 1/128 s since switched on
    float strength;
    float black;
    bool on;
};

// TotalTime 2: +0.3/s x dt while at most 0.08 and before 0.8 s (stops at 0.0806875 after 34
// frames), -0.06/s from 0.8 s while above 0.03 (0.00046875 a frame from frame 103), darkening +2/s
// after 1 s up to 1, off at 2 s.
const WaveFrame kTimeline[] = {
    {1, 0.00334375f, 0.001f, true}, {34, 0.0806875f, 0.001f, true},
    {60, 0.0806875f, 0.001f, true}, {103, 0.08021875f, 0.001f, true},
    {128, 0.0685f, 0.001f, true},  // at 1 s exactly: not yet darkening
    {160, 0.0535f, 0.501f, true},   {191, 0.03896875f, 0.985375f, true},
    {192, 0.0385f, 1, true},                                       // clamped at full
    {240, 0.02959375f, 1, true},                                   // decayed: stays just under 0.03
    {255, 0.02959375f, 1, true},    {256, 0.02959375f, 1, false},  // the timeline's end
};

TEST_F(SoundWaveTimelineTest, StrengthGrowsThenDecaysAndTheDarkeningStopsAtOneUntilTheEnd) {
    wave->setEnabled(true);
    int done = 0;
    for (const WaveFrame& c : kTimeline) {
        SCOPED_TRACE(c.frame);
        // The table counts frames from the start, so only the difference is run: after row 34, row
        // 60 needs 26 more. The rows must stay in ascending order.
        fx.Frames(c.frame - done, 1.0 / 128);
        done = c.frame;
        EXPECT_NEAR(wave->Strongth, c.strength, 2e-5);
        EXPECT_NEAR(wave->Black, c.black, 2e-5);
        EXPECT_EQ(wave->enabled(), c.on);
        if (!c.on) {
            EXPECT_FALSE(fx.backend.throughEffects);
            continue;
        }
        ASSERT_EQ(fx.backend.blits.size(), 1u);
        const RecordingBackend::BlitSeen& b = fx.backend.blits[0];
        EXPECT_EQ(b.shader, PP_SoundWave::ShaderName);
        EXPECT_FLOAT_EQ(b.material->GetFloat("_Strongth"), wave->Strongth);
        EXPECT_FLOAT_EQ(b.material->GetFloat("_Black"), wave->Black);
    }
}

TEST_F(SoundWaveTimelineTest, TheCentreJittersInSmallStepsAndTheRenderUsesIt) {
    wave->centerX = 0.25f;
    wave->centerY = 0.75f;
    wave->setEnabled(true);
    for (int i = 0; i < 40; ++i) {
        fx.Frames(1, 1.0 / 60);
        for (float r : {wave->XRand, wave->YRand}) {
            // Solves r = 0.003 n - 0.02 for n: the jitter is a whole number of steps, from -0.017
            // at n = 1 to 0.097 at n = 39.
            const float n = (r + 0.02f) / 0.003f;  // 1 .. 39
            EXPECT_NEAR(n, std::round(n), 1e-3);
            EXPECT_GE(std::lround(n), 1);
            EXPECT_LE(std::lround(n), 39);
        }
        const engine::Material& m = *fx.backend.blits[0].material;
        EXPECT_FLOAT_EQ(m.GetFloat("_CenterXRand"), wave->XRand);
        EXPECT_FLOAT_EQ(m.GetFloat("_CenterYRand"), wave->YRand);
        EXPECT_FLOAT_EQ(m.GetFloat("_CenterX"), 0.25f);
        EXPECT_FLOAT_EQ(m.GetFloat("_CenterY"), 0.75f);
    }
}

TEST_F(SoundWaveTimelineTest, SwitchingOnAgainRestartsTheTimelineFromTheFirstStrength) {
    wave->setEnabled(true);
    // 200 frames are 1.5625 s: past the start of the darkening at 1 s, but short of the end at 2
    // s.
    fx.Frames(200, 1.0 / 128);
    ASSERT_GT(wave->Black, 0.5f);
    wave->setEnabled(false);
    EXPECT_FALSE(wave->m_Material.has_value());  // the material goes with the effect
    wave->setEnabled(true);
    EXPECT_FLOAT_EQ(wave->Time1, 0);
    EXPECT_FLOAT_EQ(wave->Black, 0.001f);
    EXPECT_FLOAT_EQ(wave->Strongth, 0.001f);
    // 0.001 + 0.3 / 128 = 0.00334375, the same as the first row of the timeline.
    fx.Frames(1, 1.0 / 128);
    EXPECT_NEAR(wave->Strongth, 0.00334375f, 1e-6);
}

}  // namespace
}  // namespace fxtest
