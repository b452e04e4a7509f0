/*
 * Sets up a bare muzzle object on a manual clock and calls Init and AimingOffset on its
 * WeaponOffsetController directly, with no world step in between. The tests read the controller's
 * fields after each call. All four curves are constants, so the bounds below don't depend on where
 * a curve is sampled.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "weapons/WeaponOffsetController.h"

namespace {

class RecoilTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Random::InitState(11);
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        o = world->CreateObject("Muzzle")->AddComponent<WeaponOffsetController>();
        o->aimingOffsetYMax = 10;
        o->curveStart = engine::AnimationCurve::Constant(1);
        o->curveLoop0 = engine::AnimationCurve::Constant(0.2f);
        o->curveLoop1 = engine::AnimationCurve::Constant(0.5f);
        o->curveLoop2 = engine::AnimationCurve::Constant(0.8f);
    }
    std::unique_ptr<engine::World> world;
    WeaponOffsetController* o = nullptr;
};

TEST_F(RecoilTest, AccuracyShrinksTheDriftFromTheTemplateValueOnEveryBind) {
    o->Init(25);
    EXPECT_FLOAT_EQ(o->aimingOffsetYMax, 7.5f);
    o->Init(50);  // from the saved 10, not from 7.5
    EXPECT_FLOAT_EQ(o->aimingOffsetYMax, 5);
    o->Init(100);
    EXPECT_FLOAT_EQ(o->aimingOffsetYMax, 0);
}

TEST_F(RecoilTest, EachShotMovesHalfWayToTheCurveAndShrinksByAtMostTwoFifths) {
    o->Init(0);  // the first shot of a string starts at the default, 0
    EXPECT_EQ(o->aimingOffsetYLast, 0);
    for (int shot = 1; shot < 6; ++shot) {
        o->fireStartCount = shot;
        const float before = o->aimingOffsetYCurrent;
        o->AimingOffset();
        // With before = 0 the half-way point is 5, and the accepted range is 3 to 5. The next shot
        // starts from whatever value this one left, so before is read again each round.
        const float b = before + (10 - before) * 0.5f;  // the start curve asks for 10
        EXPECT_GE(o->aimingOffsetYCurrent, b * 0.6f - 1e-5f);
        EXPECT_LE(o->aimingOffsetYCurrent, b + 1e-5f);
        const float yaw = engine::Transform::EulerFromQuat(o->aimingOffsetCurrent).y;
        EXPECT_NEAR(yaw, 360 - o->aimingOffsetYCurrent, 1e-3) << "turned the other way round";
    }
}

TEST_F(RecoilTest, TwoLoopsInARowNeverUseTheSameCurve) {
    o->Init(0);
    o->fireStartCount = o->fireStartCountMax;  // the loop phase
    o->fireLoopCountMax = 1;                   // a new loop every shot
    // Taken after Init, so the very first loop is already compared with the curve that was in
    // place before it.
    const engine::AnimationCurve* last = o->_curveLoop;
    for (int i = 0; i < 50; ++i) {
        o->AimingOffset();
        EXPECT_NE(o->_curveLoop, last);
        last = o->_curveLoop;
    }
}

}  // namespace
