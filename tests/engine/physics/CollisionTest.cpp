/*
 * Drops, shoots and pushes simple bodies in a stepped physics world and checks both where they end
 * up and which collision events their listeners hear. Each test builds its scene from boxes and
 * spheres, adds a Rigidbody to what should move, and reads a text log or the recorded collisions
 * after a number of fixed steps. A step is 0.02 s, and the distances and step counts are chosen
 * together, so changing one usually means working out the other again. Colliders without a
 * Rigidbody stay fixed in place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "EventListener.h"

namespace physics_test {
namespace {

using Log = std::vector<std::string>;
constexpr float kTol = 2e-2f;

// A ball (radius 0.5, dropped from 5 so it falls 4.5) onto a ground box whose top is y = 0.
struct BounceCase {
    const char* name;
    float bounciness;  // both colliders
    // For the dead ball this is the resting height of its centre, one radius above the ground.
    float apex;        // highest centre after the first bounce
    float apexTol;
};
void PrintTo(const BounceCase& c, std::ostream* os) {
    *os << c.name;
}

class BounceTest : public PhysicsFixture, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(BounceTest, BallBouncesThenComesToRest) {
    const BounceCase& c = GetParam();
    Log log;
    engine::BoxCollider* ground = Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    ground->bounciness = c.bounciness;
    engine::SphereCollider* ball = Sphere("ball", {0, 5, 0}, 0.5f);
    ball->bounciness = c.bounciness;
    auto* body = ball->gameObject()->AddComponent<engine::Rigidbody>();
    auto* listener = ball->gameObject()->AddComponent<EventListener>();
    listener->log = &log;

    float apex = 0;
    for (int i = 0; i < 250; ++i) {  // 5 s
        Steps(1);
        // Counted only after the first hit is logged, otherwise the drop height of 5 would win the
        // maximum.
        if (!log.empty()) apex = std::max(apex, ball->transform()->position().y);
    }
    EXPECT_NEAR(apex, c.apex, c.apexTol);
    ASSERT_FALSE(listener->collisions.empty());
    // The impact: falling 4.5 gives sqrt(2 * 9.81 * 4.5) = 9.40 downwards.
    const engine::Collision& first = listener->collisions.front();
    EXPECT_EQ(first.gameObject(), ground->gameObject());
    // Positive although the ball falls: as the ball hears it, this is the ground's velocity minus
    // its own, 0 - (-9.40). The tolerance covers a step of gravity, 9.81 * 0.02 = 0.2.
    EXPECT_NEAR(first.relativeVelocity.y, 9.40f, 0.25f);
    ASSERT_FALSE(first.contacts.empty());
    for (const engine::ContactPoint& p : first.contacts) {
        EXPECT_NEAR(glm::distance(p.normal, glm::vec3(0, 1, 0)), 0, kTol);
        EXPECT_NEAR(p.point.y, 0, kTol);
        // Contacts are seen from the listener's side, so "this" is the ball and the normal points
        // up, towards it.
        EXPECT_EQ(p.thisCollider, ball);
        EXPECT_EQ(p.otherCollider, ground);
    }

    Steps(250);  // 5 s more: still for the last two, so asleep
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, kTol);
    EXPECT_LT(glm::length(body->velocity()), 1e-3f);
    EXPECT_TRUE(body->IsSleeping());
    // Every bounce is a new entry; it ends resting on the ground.
    const auto hits = std::count(log.begin(), log.end(), "ball hit ground");
    const auto lefts = std::count(log.begin(), log.end(), "ball left ground");
    // Each bounce logs a hit and a leave, and the last hit has no leave because the ball stays
    // down: 3 hits go with 2 leaves.
    EXPECT_EQ(lefts, hits - 1);
    if (c.bounciness > 0)
        EXPECT_GE(hits, 3);
    else
        EXPECT_EQ(hits, 1);
}

// Rebound speed e * 9.40 rises (e * 9.40)^2 / (2 * 9.81) = 4.5 e^2 above the contact height 0.5.
INSTANTIATE_TEST_SUITE_P(Materials, BounceTest,
                         ::testing::Values(BounceCase{"Dead", 0, 0.5f, 0.03f},
                                           BounceCase{"Lively", 0.6f, 0.5f + 4.5f * 0.36f, 0.2f},
                                           BounceCase{"Springy", 0.75f, 0.5f + 4.5f * 0.5625f, 0.3f}));

// A ball flying (no gravity) at 5 units/s into a surface; the wall is tagged and layered.
struct ContactCase {
    const char* name;
    glm::vec3 wallAt;
    glm::vec3 wallSize;
    glm::vec3 wallEuler;
    glm::vec3 ballAt;
    glm::vec3 velocity;
    glm::vec3 normal;   // as the ball hears it: from the wall towards the ball
    glm::vec3 surface;  // a point of the wall's face that is hit
};
void PrintTo(const ContactCase& c, std::ostream* os) {
    *os << c.name;
}

class ContactTest : public PhysicsFixture, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ContactTest, BothSidesHearTheContactWithOpposedNormals) {
    const ContactCase& c = GetParam();
    engine::BoxCollider* wall = Box("wall", c.wallAt, c.wallSize, 9);
    // Turns the box about its centre, so for the slope both the expected normal and the point on
    // the face turn with it.
    wall->transform()->setLocalEulerAngles(c.wallEuler);
    wall->gameObject()->setTag("Obstacle");
    auto* wallEars = wall->gameObject()->AddComponent<EventListener>();
    engine::SphereCollider* ball = Sphere("ball", c.ballAt, 0.25f);
    auto* body = ball->gameObject()->AddComponent<engine::Rigidbody>();
    // Keeps the speed constant until the impact, so the relative velocity can be compared with the
    // starting velocity.
    body->useGravity = false;
    body->setVelocity(c.velocity);
    auto* ballEars = ball->gameObject()->AddComponent<EventListener>();

    // 2 s at 5 units/s is up to 10 units of travel, more than any case needs to reach its surface.
    // The floor case has 2 - 0.25 = 1.75 units to go.
    Steps(100);
    ASSERT_EQ(ballEars->collisions.size(), 1u);
    ASSERT_EQ(wallEars->collisions.size(), 1u);
    const engine::Collision& heard = ballEars->collisions.front();
    EXPECT_TRUE(heard.gameObject()->CompareTag("Obstacle"));
    EXPECT_EQ(heard.gameObject()->layer(), 9);
    // The wall has no Rigidbody, so the ball hears null, while the wall hears the ball's body.
    EXPECT_EQ(heard.rigidbody(), nullptr);
    EXPECT_EQ(wallEars->collisions.front().rigidbody(), body);
    ASSERT_FALSE(heard.contacts.empty());
    for (const engine::ContactPoint& p : heard.contacts) {
        EXPECT_NEAR(glm::distance(p.normal, c.normal), 0, kTol)
            << p.normal.x << " " << p.normal.y << " " << p.normal.z;
        // Measures only the distance from the plane of the face, so it does not matter where on
        // the face the contact lies. For WallAhead the plane is x = 3 - 0.5 = 2.5.
        EXPECT_NEAR(glm::dot(p.point - c.surface, c.normal), 0, kTol);
    }
    for (const engine::ContactPoint& p : wallEars->collisions.front().contacts)
        EXPECT_NEAR(glm::distance(p.normal, -c.normal), 0, kTol);
    EXPECT_NEAR(glm::distance(heard.relativeVelocity, -c.velocity), 0, 0.1f);
}

// The fields are wall centre, size and Euler angles, ball start, velocity, expected normal and a
// point on the face. For the slope, turning (0, 0.5, 0) by 30 degrees gives (-0.5 * sin 30, 0.5 *
// cos 30, 0) = (-0.25, 0.433, 0).
INSTANTIATE_TEST_SUITE_P(
    Surfaces, ContactTest,
    ::testing::Values(
        ContactCase{"Floor", {0, -0.5f, 0}, {20, 1, 20}, {}, {0, 2, 0}, {0, -5, 0}, {0, 1, 0}, {0, 0, 0}},
        ContactCase{"WallAhead", {3, 0, 0}, {1, 10, 10}, {}, {0, 0, 0}, {5, 0, 0}, {-1, 0, 0}, {2.5f, 0, 0}},
        ContactCase{
            "WallBehind", {0, 0, -3}, {10, 10, 1}, {}, {0, 0, 0}, {0, 0, -5}, {0, 0, 1}, {0, 0, -2.5f}},
        // Turned 30 degrees about z, the top face faces (-sin 30, cos 30, 0) and passes
        // through the turned (0, 0.5, 0).
        ContactCase{"Slope",
                    {0, 0, 0},
                    {20, 1, 20},
                    {0, 0, 30},
                    {0, 3, 0},
                    {0, -5, 0},
                    {-0.5f, 0.866025f, 0},
                    {-0.25f, 0.433013f, 0}}));

TEST_F(PhysicsFixture, KinematicBodyPushesAndIsHeard) {
    Log log;
    Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    engine::SphereCollider* ball = Sphere("ball", {0, 0.5f, 0}, 0.5f);
    ball->gameObject()->AddComponent<engine::Rigidbody>();
    engine::BoxCollider* pusher = Box("pusher", {-3, 0.5f, 0}, glm::vec3(1));
    auto* kinematic = pusher->gameObject()->AddComponent<engine::Rigidbody>();
    kinematic->isKinematic = true;
    pusher->gameObject()->AddComponent<EventListener>()->log = &log;
    Steps(10);

    for (int i = 0; i < 100; ++i) {  // 2 units/s along +x for 2 s: the box ends at x = 1
        // 0.04 units per 0.02 s step is 2 units/s, and 100 steps carry the box from -3 to 1. No
        // velocity is ever set on the body.
        pusher->transform()->Translate({0.04f, 0, 0}, true);
        Steps(1);
    }
    EXPECT_NEAR(kinematic->velocity().x, 2, 0.01f);  // worked out from its moves
    EXPECT_NEAR(pusher->transform()->position().x, 1, 1e-3f);
    // The ball's centre should be a radius beyond that side, at 1.5 + 0.5 = 2 or more; 1.9 leaves
    // room for slight overlap.
    EXPECT_GT(ball->transform()->position().x, 1.9f);  // pushed ahead of the box's far side (x = 1.5)
    ASSERT_FALSE(log.empty());
    // The box also rests on the ground from the start, yet that contact between a kinematic body
    // and a fixed collider must not be logged.
    EXPECT_EQ(log.front(), "pusher hit ball");
}

TEST_F(PhysicsFixture, IgnoringLayersLetsThemPassThroughEachOther) {
    Log log;
    Box("ground", {0, -0.5f, 0}, {20, 1, 20}, 9);
    engine::SphereCollider* ball = Sphere("ball", {0, 2, 0}, 0.5f, 8);
    ball->gameObject()->AddComponent<engine::Rigidbody>();
    ball->gameObject()->AddComponent<EventListener>()->log = &log;
    Steps(150);  // landed, resting, asleep
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, kTol);
    EXPECT_EQ(log, (Log{"ball hit ground"}));

    log.clear();
    engine::Physics::IgnoreLayerCollision(8, 9);
    // Asked with the layers swapped, since the setting belongs to the pair and not to an order.
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(8, 8));
    Steps(50);
    // The sleeping ball must be woken by the change. One second of free fall is about 4.9 units,
    // which takes it from 0.5 to about -4.4.
    EXPECT_LT(ball->transform()->position().y, -1);
    // A contact that ends because its layers are now ignored is still reported as left.
    EXPECT_EQ(log, (Log{"ball left ground"}));

    engine::Physics::IgnoreLayerCollision(8, 9, false);  // a second ball lands again
    engine::SphereCollider* second = Sphere("second", {5, 2, 0}, 0.5f, 8);
    second->gameObject()->AddComponent<engine::Rigidbody>();
    Steps(100);
    EXPECT_NEAR(second->transform()->position().y, 0.5f, kTol);
}

// Continuous detection catches a fast small ball that one discrete step would carry through a
// thin wall: at 250 units/s a step is 5 units, the wall 0.2 thick.
struct DetectionCase {
    const char* name;
    engine::CollisionDetectionMode mode;
    bool stopped;
};
void PrintTo(const DetectionCase& c, std::ostream* os) {
    *os << c.name;
}

class DetectionTest : public PhysicsFixture, public ::testing::WithParamInterface<DetectionCase> {};

// The wall spans x = 12.2 to 12.4. In steps of 5 the ball stands at 0, 5, 10 and 15, so discrete
// detection never finds the two overlapping; the continuous modes must stop it on the near side
// and log the hit.
TEST_P(DetectionTest, FastBallMeetsThinWall) {
    const DetectionCase& c = GetParam();
    Log log;
    Box("wall", {12.3f, 0, 0}, {0.2f, 10, 10});
    engine::SphereCollider* ball = Sphere("shot", {0, 0, 0}, 0.1f);
    auto* body = ball->gameObject()->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    body->collisionDetectionMode = c.mode;
    body->setVelocity({250, 0, 0});
    ball->gameObject()->AddComponent<EventListener>()->log = &log;
    Steps(5);
    EXPECT_EQ(ball->transform()->position().x < 12.3f, c.stopped);
    EXPECT_EQ(log.empty(), !c.stopped);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, DetectionTest,
    ::testing::Values(
        DetectionCase{"Discrete", engine::CollisionDetectionMode::Discrete, false},
        DetectionCase{"Continuous", engine::CollisionDetectionMode::Continuous, true},
        DetectionCase{"ContinuousDynamic", engine::CollisionDetectionMode::ContinuousDynamic, true},
        DetectionCase{"ContinuousSpeculative", engine::CollisionDetectionMode::ContinuousSpeculative, true}));

TEST_F(PhysicsFixture, CallbackMayDestroyWhatItHit) {
    Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    engine::SphereCollider* ball = Sphere("ball", {0, 1, 0}, 0.5f);
    ball->gameObject()->AddComponent<engine::Rigidbody>();
    engine::SphereCollider* other = Sphere("other", {3, 1, 0}, 0.5f);
    other->gameObject()->AddComponent<engine::Rigidbody>();
    auto* ears = ball->gameObject()->AddComponent<EventListener>();
    engine::World* w = &world;
    // Destroys the ground at once, from inside the callback that is reporting the contact with it,
    // so the collision being delivered loses its object midway.
    ears->onHit = [w](const engine::Collision& c) { w->DestroyImmediate(c.gameObject()); };
    Steps(50);
    EXPECT_EQ(world.Find("ground"), nullptr);
    EXPECT_LT(ball->transform()->position().y, -1);  // nothing left to stand on
    EXPECT_NE(world.Find("other"), nullptr);
    // The second ball has no listener, but it loses the same ground and must fall as well.
    EXPECT_LT(other->transform()->position().y, -1);
}

TEST_F(PhysicsFixture, RemovingTheGroundWakesWhatSleptOnIt) {
    engine::BoxCollider* ground = Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    engine::SphereCollider* ball = Sphere("ball", {0, 0.5f, 0}, 0.5f);
    auto* body = ball->gameObject()->AddComponent<engine::Rigidbody>();
    // 4 s of rest, long enough for the body to fall asleep; the test means nothing if it is still
    // awake here.
    Steps(200);
    ASSERT_TRUE(body->IsSleeping());
    ground->gameObject()->SetActive(false);
    Steps(50);
    EXPECT_FALSE(body->IsSleeping());
    // A body that stayed asleep would hang at 0.5; one second of falling takes it to about -4.4.
    EXPECT_LT(ball->transform()->position().y, -3);
}

}  // namespace
}  // namespace physics_test
