// The shared turning arithmetic of the aiming enemies: the short way round, the capped and
// damped approach that never passes its target, and the angle between two rotations.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "enemies/EnemyTurn.h"

namespace {

TEST(EnemyTurn, DeltaAngleTakesTheShortWayRound) {
    struct Case {
        float from, to, turn;
    };
    for (const Case& c : {Case{350, 10, 20}, Case{10, 350, -20}, Case{0, 180, 180}, Case{0, -180, 180},
                          Case{90, 90, 0}, Case{0, 720 + 30, 30}, Case{-170, 170, -20}}) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        EXPECT_NEAR(enemyturn::DeltaAngle(c.from, c.to), c.turn, 1e-4f);
    }
}

// 0 towards 90 with smoothTime 0.1 and 10 degrees a second: the change is capped at 1 degree,
// omega 20, x 0.4, decay 1 / 1.49184; the step is 1 + (-1 - 0.4) * decay = 0.06156.
TEST(EnemyTurn, SmoothDampAngleCapsItsChangeAtMaxSpeedTimesSmoothTime) {
    float velocity = 0;
    const float out = enemyturn::SmoothDampAngle(0, 90, velocity, 0.1f, 10, 0.02f);
    EXPECT_NEAR(out, 0.06156f, 1e-4f);
    EXPECT_GT(velocity, 0);
}

// From 350 to 10 it turns up through 360, never below 350, and settles at 370 without passing
// it; an angle already at its target stays.
TEST(EnemyTurn, SmoothDampAngleTurnsTheShortWayAndNeverPassesTheTarget) {
    float velocity = 0;
    float a = 350;
    for (int i = 0; i < 200; ++i) {
        const float next = enemyturn::SmoothDampAngle(a, 10, velocity, 0.2f, 360, 0.02f);
        ASSERT_GE(next, a) << i;
        ASSERT_LE(next, 370.0f) << i;
        a = next;
    }
    EXPECT_NEAR(a, 370, 1e-3f);
    velocity = 0;
    EXPECT_FLOAT_EQ(enemyturn::SmoothDampAngle(45, 45, velocity, 0.1f, 90, 0.02f), 45);
    EXPECT_FLOAT_EQ(velocity, 0);
}

TEST(EnemyTurn, AngleBetweenRotationsIsTheTurnBetweenThem) {
    const glm::quat a = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    const glm::quat b = glm::angleAxis(glm::radians(75.0f), glm::vec3(0, 1, 0));
    EXPECT_NEAR(enemyturn::AngleBetween(a, b), 45, 1e-2f);
    EXPECT_NEAR(enemyturn::AngleBetween(a, -a), 0,
                0.1f);  // the same rotation either sign (float acos near 1)
}

}  // namespace
