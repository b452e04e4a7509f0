#include <gtest/gtest.h>

#include "ScreenEffectTestSupport.h"
#include "ui/ColorCorrectionLookup_Own.h"
#include "ui/PP_TapCrit.h"
#include "ui/ScreenEffectCues.h"

namespace fxtest {
namespace {

// The battle camera's flash, its grade and the cues, all as the scene builds them.
class ScreenEffectCuesTest : public ::testing::Test {
protected:
    void SetUp() override {
        flash = fx.cameraObject->AddComponent<PP_TapCrit>();
        flash->setEnabled(false);
        grade = fx.cameraObject->AddComponent<ColorCorrectionLookup_Own>();
        grade->setEnabled(false);
        flash->ColorCorrection = grade;
        cues = fx.cameraObject->AddComponent<ScreenEffectCues>();
        cues->TapCrit = flash;
        fx.Frames(1, 1.0 / 128);
    }
    EffectWorld fx;
    PP_TapCrit* flash = nullptr;
    ColorCorrectionLookup_Own* grade = nullptr;
    ScreenEffectCues* cues = nullptr;
};

TEST_F(ScreenEffectCuesTest, AHeadShotKillStartsTheNormalFlash) {
    ScreenEffectCues::HeadShotKill();
    EXPECT_TRUE(flash->enabled());
    EXPECT_FALSE(flash->GodTapState);
    EXPECT_FLOAT_EQ(flash->_AlphaTimeMax, 0.2f);
    fx.Frames(38, 1.0 / 128);
    EXPECT_FALSE(flash->enabled());
    EXPECT_FALSE(grade->enabled());
}

TEST_F(ScreenEffectCuesTest, ABossDeathStartsTheStrongFlashAndClosesItsGradeHalfASecondLater) {
    ScreenEffectCues::BossDeath();
    EXPECT_TRUE(flash->enabled());
    EXPECT_TRUE(flash->GodTapState);
    fx.Frames(2, 1.0 / 128);  // past the strong flash's 0.01 s of live picture
    EXPECT_TRUE(grade->enabled());
    fx.Frames(62, 1.0 / 128);  // 0.5 s since the death
    EXPECT_FALSE(flash->enabled());
    EXPECT_FALSE(grade->isClosing);
    fx.Frames(1, 1.0 / 128);
    EXPECT_TRUE(grade->isClosing);
    EXPECT_FALSE(flash->GodTapState);
    fx.Frames(64, 1.0 / 128);  // CloseTime at exactly 0
    EXPECT_TRUE(grade->enabled());
    fx.Frames(1, 1.0 / 128);
    EXPECT_FALSE(grade->enabled());
}

TEST_F(ScreenEffectCuesTest, AHeadShotDuringTheStrongFlashRestartsItAsANormalOne) {
    ScreenEffectCues::BossDeath();
    fx.Frames(2, 1.0 / 128);
    ScreenEffectCues::HeadShotKill();
    // The flash was on: Init(1) keeps the strong state it has; the lengths are the normal ones.
    EXPECT_FLOAT_EQ(flash->_WhiteTimeMax, 0.1f);
    EXPECT_EQ(flash->Step, 0);
}

TEST_F(ScreenEffectCuesTest, ReportsWithoutTheSceneGoNowhere) {
    fx.world->Destroy(fx.cameraObject);
    fx.Frames(1, 1.0 / 60);
    EXPECT_EQ(ScreenEffectCues::Active, nullptr);
    ScreenEffectCues::HeadShotKill();
    ScreenEffectCues::BossDeath();
    fx.Frames(1, 1.0 / 60);
}

}  // namespace
}  // namespace fxtest
