/*
 * Drives rigid bodies through the fixture's world and compares what they do with hand-computed
 * results. The two parameterised suites share one pattern: set up a ball, apply the case's
 * settings, run fixed steps of 0.02 s, then compare the velocity or displacement with the case's
 * value. The fixture tests after them change a body between steps (teleport, sleep, constraints,
 * activation, removal) and check what the next steps and queries make of it. The last two tests
 * compare two complete runs for exact equality and build a body with several colliders from a JSON
 * template.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/resource/Template.h"

namespace physics_test {
namespace {

using engine::ForceMode;
using engine::Rigidbody;

// Compared with the length of a difference vector in most checks, so it bounds the error of all
// three components together.
constexpr float kTol = 1e-3f;

// A free ball: mass 2, radius 0.5 (so a moment of inertia 2/5 m r^2 = 0.2), no gravity.
struct PushCase {
    const char* name;
    float drag;
    float angularDrag;
    // Runs once, after the settings are in place and before the first step.
    std::function<void(Rigidbody&)> push;
    // Zero means the velocity must already be readable straight after the call, with no step
    // between.
    int steps;  // fixed steps run before reading
    glm::vec3 velocity;
    glm::vec3 angularVelocity;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PushCase; failures then show the case name instead of the raw bytes of the struct.
void PrintTo(const PushCase& c, std::ostream* os) {
    *os << c.name;
}

class PushTest : public PhysicsFixture, public ::testing::WithParamInterface<PushCase> {};

// The expected values in the cases depend on the mass, radius and start position set here;
// changing one of them means recomputing the cases.
TEST_P(PushTest, ChangesVelocityAsTheModeSays) {
    const PushCase& c = GetParam();
    engine::SphereCollider* ball = Sphere("ball", {0, 10, 0}, 0.5f);
    auto* body = ball->gameObject()->AddComponent<Rigidbody>();
    // Set before the push because the impulse cases divide by the mass at once: 4 / 2 gives 2 with
    // no step run.
    body->mass = 2;
    body->useGravity = false;
    body->drag = c.drag;
    body->angularDrag = c.angularDrag;
    c.push(*body);
    Steps(c.steps);
    // One distance to the expected vector also catches motion along an axis that should have
    // stayed at rest.
    EXPECT_NEAR(glm::distance(body->velocity(), c.velocity), 0, kTol)
        << body->velocity().x << " " << body->velocity().y << " " << body->velocity().z;
    EXPECT_NEAR(glm::distance(body->angularVelocity(), c.angularVelocity), 0, kTol)
        << body->angularVelocity().x << " " << body->angularVelocity().y << " " << body->angularVelocity().z;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PushTest,
    ::testing::Values(PushCase{"ImpulseAtCentre",
                               0,
                               0,
                               [](Rigidbody& b) {
                                   // 4 / 2 = 2, and no spin, since the impulse goes through the
                                   // centre.
                                   b.AddForce({4, 0, 0}, ForceMode::Impulse);
                               },
                               0,
                               {2, 0, 0},
                               {}},
                      PushCase{"VelocityChangeIgnoresMass",
                               0,
                               0,
                               [](Rigidbody& b) {
                                   // The same numbers as the impulse above, but the mass of 2 must
                                   // not halve them.
                                   b.AddForce({4, 0, 0}, ForceMode::VelocityChange);
                               },
                               0,
                               {4, 0, 0},
                               {}},
                      // A force acts over the next step: 100 / 2 * 0.02 = 1.
                      PushCase{"ForceOverOneStep",
                               0,
                               0,
                               [](Rigidbody& b) {
                                   b.AddForce({100, 0, 0});
                               },
                               1,
                               {1, 0, 0},
                               {}},
                      PushCase{"AccelerationOverOneStep",
                               0,
                               0,
                               [](Rigidbody& b) {
                                   // 10 * 0.02 = 0.2; if the mass were counted the result would be
                                   // 0.1.
                                   b.AddForce({10, 0, 0}, ForceMode::Acceleration);
                               },
                               1,
                               {0.2f, 0, 0},
                               {}},
                      // J = (0, 0, 2) at arm (0.5, 0, 0): v = J / m, w = (arm x J) / I = (0, -1, 0) / 0.2.
                      PushCase{"ImpulseAtAPointSpins",
                               0,
                               0,
                               [](Rigidbody& b) {
                                   // The point is in world space: the ball's centre is at (0, 10,
                                   // 0), so y = 10 leaves an arm along x alone.
                                   b.AddForceAtPosition({0, 0, 2}, {0.5f, 10, 0}, ForceMode::Impulse);
                               },
                               0,
                               {0, 0, 1},
                               {0, -5, 0}},
                      PushCase{"TorqueImpulse",
                               0,
                               0,
                               [](Rigidbody& b) {
                                   // 0.2 / 0.2 = 1, so this pins the moment of inertia derived
                                   // from the mass and the radius.
                                   b.AddTorque({0, 0.2f, 0}, ForceMode::Impulse);
                               },
                               0,
                               {},
                               {0, 1, 0}},
                      PushCase{"TorqueVelocityChange",
                               0,
                               0,
                               [](Rigidbody& b) {
                                   // The inertia is left out here; as an impulse the same torque
                                   // would give 3 / 0.2 = 15.
                                   b.AddTorque({0, 3, 0}, ForceMode::VelocityChange);
                               },
                               0,
                               {},
                               {0, 3, 0}},
                      PushCase{"VelocitySetDirectly",
                               0,
                               0,
                               [](Rigidbody& b) {
                                   b.setVelocity({1, 2, 3});
                                   b.setAngularVelocity({0, 0, 4});
                               },
                               0,
                               {1, 2, 3},
                               {0, 0, 4}},
                      // Each step keeps 1 / (1 + drag * dt): 10 / 1.02^50 after one second.
                      PushCase{"DragOverOneSecond",
                               1,
                               0,
                               [](Rigidbody& b) {
                                   // The tolerance tells this damping formula from its neighbours:
                                   // multiplying by 1 - 0.02 each step would leave about 3.64, and
                                   // a true exponential about 3.68.
                                   b.setVelocity({10, 0, 0});
                               },
                               50,
                               {3.715279f, 0, 0},
                               {}},
                      // The damping the game uses on wrecks: 10 / (1 + 200 * 0.02) = 2 after one step.
                      PushCase{"StrongAngularDrag",
                               0,
                               200,
                               [](Rigidbody& b) {
                                   // Damping by the factor 1 - 200 * 0.02 = -3 would reverse the
                                   // spin; the quotient only shrinks it, however large the drag.
                                   b.setAngularVelocity({0, 10, 0});
                               },
                               1,
                               {},
                               {0, 2, 0}}));

// A ball at y = 10 left alone for one second (50 steps).
struct FallCase {
    const char* name;
    bool useGravity;
    bool kinematic;
    glm::vec3 worldGravity;
    glm::vec3 moved;  // after one second: g t^2 / 2
    // With steps of 0.02 s the sum is g * 0.0004 * (50 * 51 / 2), so 9.81 gives about 5.003
    // against 4.905, and a sideways 2 gives 1.02 against 1. Both gaps fit their tolerances.
    float tolerance;  // Bullet steps velocity first, so it falls a little further than the formula
};
void PrintTo(const FallCase& c, std::ostream* os) {
    *os << c.name;
}

class FallTest : public PhysicsFixture, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FallTest, MovesOnlyUnderGravityItFeels) {
    const FallCase& c = GetParam();
    // Assigned before the first step, so all 50 steps run under the case's gravity.
    engine::Physics::gravity = c.worldGravity;
    engine::SphereCollider* ball = Sphere("ball", {0, 10, 0}, 0.5f);
    auto* body = ball->gameObject()->AddComponent<Rigidbody>();
    body->useGravity = c.useGravity;
    body->isKinematic = c.kinematic;
    Steps(50);
    // Measured from the start position, so a case that expects no motion can leave its vector
    // zero.
    const glm::vec3 moved = ball->transform()->position() - glm::vec3(0, 10, 0);
    EXPECT_NEAR(glm::distance(moved, c.moved), 0, c.tolerance) << moved.x << " " << moved.y << " " << moved.z;
}

// Each case expected to stay put switches off a single thing: the body's own gravity flag, its
// dynamic state, or the world's gravity. The kinematic case keeps useGravity on to show that
// isKinematic alone is enough.
INSTANTIATE_TEST_SUITE_P(
    Switches, FallTest,
    ::testing::Values(FallCase{"Falls", true, false, {0, -9.81f, 0}, {0, -4.905f, 0}, 0.15f},
                      FallCase{"GravityOff", false, false, {0, -9.81f, 0}, {}, kTol},
                      FallCase{"Kinematic", true, true, {0, -9.81f, 0}, {}, kTol},
                      FallCase{"WorldWithoutGravity", true, false, {0, 0, 0}, {}, kTol},
                      FallCase{"SidewaysGravity", true, false, {2, 0, 0}, {1, 0, 0}, 0.03f}));

TEST_F(PhysicsFixture, MovingADynamicBodyByHandTeleportsItAndKeepsItsVelocity) {
    engine::SphereCollider* ball = Sphere("ball", {0, 0, 0}, 0.5f);
    auto* body = ball->gameObject()->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->setVelocity({1, 0, 0});
    Steps(10);
    // 10 steps of 0.02 s at speed 1 cover 0.2.
    EXPECT_NEAR(ball->transform()->position().x, 0.2f, kTol);
    // Placed between steps, so the next step has to start from here and not from the simulated
    // position of 0.2.
    ball->transform()->setPosition({50, 0, 0});
    Steps(10);
    EXPECT_NEAR(ball->transform()->position().x, 50.2f, kTol);
    // A velocity worked out from the jump would be 49.8 / 0.02 = 2490 instead of 1.
    EXPECT_NEAR(body->velocity().x, 1, kTol);
}

TEST_F(PhysicsFixture, SleepingBodyHangsUntilWokenOrPushed) {
    engine::SphereCollider* ball = Sphere("ball", {0, 10, 0}, 0.5f);
    auto* body = ball->gameObject()->AddComponent<Rigidbody>();
    // Lets the body pick up some speed first, so that Sleep has to halt a falling body and not one
    // at rest.
    Steps(5);
    body->Sleep();
    EXPECT_TRUE(body->IsSleeping());
    const float y = ball->transform()->position().y;
    Steps(25);
    // Compared exactly: a sleeping body must not drift at all during half a second under gravity.
    EXPECT_EQ(ball->transform()->position().y, y);
    body->WakeUp();
    EXPECT_FALSE(body->IsSleeping());
    Steps(5);
    EXPECT_LT(ball->transform()->position().y, y);

    body->Sleep();
    // Setting a velocity must wake the body by itself; there is no WakeUp call and no step before
    // the check.
    body->setVelocity({0, 5, 0});
    EXPECT_FALSE(body->IsSleeping());
}

TEST_F(PhysicsFixture, ClearingConstraintsLetsTheBodyFallAndTurn) {
    engine::BoxCollider* box = Box("part", {0, 10, 0}, glm::vec3(1));
    auto* body = box->gameObject()->AddComponent<Rigidbody>();
    body->constraints =
        engine::RigidbodyConstraints::FreezePositionY | engine::RigidbodyConstraints::FreezeRotation;
    // Pushes against the frozen rotation, so the zero spin below is the work of the constraint and
    // not of a missing torque.
    body->AddTorque({0, 1, 0}, ForceMode::Impulse);
    Steps(25);
    EXPECT_NEAR(box->transform()->position().y, 10, kTol);
    EXPECT_NEAR(glm::length(body->angularVelocity()), 0, kTol);

    body->constraints = engine::RigidbodyConstraints::None;
    // Follows the cleared field with no step between, so the new constraints must already count
    // for this torque.
    body->AddTorque({0, 1, 0}, ForceMode::Impulse);
    Steps(25);
    // 25 steps are half a second; under a gravity of 9.81 that is a fall of about 1.2, enough to
    // pass 9.
    EXPECT_LT(box->transform()->position().y, 9);
    EXPECT_GT(body->angularVelocity().y, 0.5f);
}

TEST_F(PhysicsFixture, BodyOutOfTheSimulationKeepsItsVelocity) {
    engine::SphereCollider* ball = Sphere("ball", {0, 0, 0}, 0.5f);
    auto* body = ball->gameObject()->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->setVelocity({0, 0, 3});
    ball->gameObject()->SetActive(false);
    Steps(10);
    // Exact, because an inactive object must not be moved at all.
    EXPECT_EQ(ball->transform()->position(), glm::vec3(0));
    EXPECT_EQ(body->velocity(), glm::vec3(0, 0, 3));
    ball->gameObject()->SetActive(true);
    Steps(10);
    // Only the 10 steps after reactivation count: 3 * 0.2 = 0.6. Had the inactive steps been made
    // up for, it would be 1.2.
    EXPECT_NEAR(ball->transform()->position().z, 0.6f, kTol);
}

TEST_F(PhysicsFixture, ColliderJoinsABodyAddedLaterAndLeavesWhenItGoes) {
    engine::SphereCollider* ball = Sphere("ball", {0, 10, 0}, 0.5f);
    EXPECT_EQ(ball->attachedRigidbody(), nullptr);
    auto* body = ball->gameObject()->AddComponent<Rigidbody>();
    // Checked before any step: adding the body must attach the existing collider at once.
    EXPECT_EQ(ball->attachedRigidbody(), body);
    Steps(25);
    EXPECT_LT(ball->transform()->position().y, 9);
    world.Destroy(body);  // at the end of the next frame, whose fixed step still moves it
    Steps(1);
    // Read after the frame that removes the body, since that frame still moves the ball.
    const float y = ball->transform()->position().y;
    Steps(25);
    EXPECT_EQ(ball->attachedRigidbody(), nullptr);
    EXPECT_EQ(ball->transform()->position().y, y);  // a static collider again
    engine::RaycastHit hit;
    EXPECT_TRUE(engine::Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit));
    // The ray comes from above and meets the top of the ball, one radius over its centre. The
    // collider must therefore stand where the fall ended, not at the starting height.
    EXPECT_NEAR(hit.point.y, y + 0.5f, kTol);
}

TEST_F(PhysicsFixture, DestroyedObjectsLeaveTheSimulation) {
    Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    std::vector<engine::Object*> balls;
    for (int i = 0; i < 5; ++i) {
        engine::Object* o = Sphere("ball", {float(i) * 2, 0.5f, 0}, 0.5f)->gameObject();
        o->AddComponent<Rigidbody>();
        // With false the local offset is kept, so the lid sits 0.5 above its own ball. It has no
        // body, so it adds to the collider count only.
        Box("lid", {0, 0.5f, 0}, glm::vec3(0.5f), 0, true)->gameObject()->SetParent(o, false);
        balls.push_back(o);
    }
    Steps(5);
    auto& physics = world.Service<engine::PhysicsWorld>();
    // One ground, five balls and five lids.
    EXPECT_EQ(physics.colliderCount(), 11u);
    EXPECT_EQ(physics.bodyCount(), 5u);
    world.Destroy(balls[0]);
    world.Destroy(balls[1]);
    // Mixes deferred and immediate destruction; both must take the child lid out along with the
    // ball.
    world.DestroyImmediate(balls[2]);
    Steps(5);
    // The ground plus two balls with their lids remain.
    EXPECT_EQ(physics.colliderCount(), 5u);
    EXPECT_EQ(physics.bodyCount(), 2u);
    // The place of the destroyed second ball. The sphere reaches down to y = 0.1, so it clears the
    // ground at 0.
    EXPECT_TRUE(engine::Physics::OverlapSphere({2, 0.5f, 0}, 0.4f).empty());
    // The surviving ball at x = 6. Its lid starts at y = 0.75, within the sphere's reach of 0.9,
    // so triggers are ignored to count the ball alone.
    EXPECT_EQ(engine::Physics::OverlapSphere({6, 0.5f, 0}, 0.4f, engine::Physics::kAllLayers,
                                             engine::QueryTriggerInteraction::Ignore)
                  .size(),
              1u);
}

// The same scene stepped in two worlds ends in exactly the same place.
std::vector<glm::vec3> RunPile() {
    // Built locally for each run, so neither run inherits simulation state from the other's world.
    engine::World world(std::make_unique<engine::ManualClock>());
    auto make = [&world](glm::vec3 at, bool box) -> engine::Object* {
        engine::Object* o = world.CreateObject("stone");
        o->transform()->setPosition(at);
        // Tilts each stone by its position, for example 6 degrees about x at x = 0.6, so that the
        // contacts are not all flat.
        o->transform()->setEulerAngles({at.x * 10, 0, at.z * 7});
        if (box)
            o->AddComponent<engine::BoxCollider>()->size = glm::vec3(0.8f);
        else
            o->AddComponent<engine::SphereCollider>()->bounciness = 0.5f;
        o->AddComponent<Rigidbody>();
        return o;
    };
    engine::Object* ground = world.CreateObject("ground");
    ground->transform()->setPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->size = {20, 1, 20};
    std::vector<engine::Object*> stones;
    // Even indices are boxes and odd ones balls, one unit apart in height and shifted sideways by
    // less than a stone's width so that they strike each other.
    for (int i = 0; i < 12; ++i)
        stones.push_back(make({float(i % 3) * 0.3f, 1.f + float(i), float(i % 2) * 0.4f}, i % 2 == 0));
    world.Advance(4, 50);
    std::vector<glm::vec3> out;
    // The positions are copied out because the world and its objects end with this function.
    for (engine::Object* p : stones) out.push_back(p->transform()->position());
    return out;
}

TEST(PhysicsDeterminismTest, SameInputsGiveTheSameRun) {
    const std::vector<glm::vec3> first = RunPile();
    const std::vector<glm::vec3> second = RunPile();
    // Stops the test on a mismatch, as the loop indexes both vectors by the first one's size.
    ASSERT_EQ(first.size(), second.size());
    // No tolerance: the smallest rounding difference between the runs is a failure.
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
    // Two piles that dropped through the floor would also match each other, so the height is
    // checked separately.
    EXPECT_GT(first.back().y, 0.f);  // the pile stood on the ground
}

TEST_F(PhysicsFixture, TemplatesDeclareCollidersAndBodies) {
    const auto json = nlohmann::json::parse(R"({
        "name": "Grenade", "position": [0, 3, 0],
        "components": [
            {"type": "SphereCollider", "radius": 0.2, "bounciness": 0.4},
            {"type": "Rigidbody", "mass": 0.5, "angularDrag": 200, "collisionDetectionMode": 3}
        ],
        "children": [
            {"name": "Fuse", "components": [
                {"type": "BoxCollider", "size": [0.1, 0.3, 0.1], "center": [0, 0.2, 0], "isTrigger": true}]},
            {"name": "Pin", "components": [
                {"type": "CapsuleCollider", "radius": 0.05, "height": 0.4, "direction": 0}]}
        ]})");
    std::string error;
    auto tmpl = engine::Template::Parse("Grenade", json, error);
    // Fatal, because the template is dereferenced next; the parser's message is printed with the
    // failure.
    ASSERT_TRUE(tmpl) << error;
    engine::Object* grenade = engine::Instantiate(world, *tmpl);
    ASSERT_NE(grenade, nullptr);
    auto* body = grenade->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->mass, 0.5f);
    EXPECT_EQ(body->angularDrag, 200);
    // The template gives the mode as the number 3, which must arrive as this enumerator.
    EXPECT_EQ(body->collisionDetectionMode, engine::CollisionDetectionMode::ContinuousSpeculative);
    EXPECT_EQ(grenade->GetComponent<engine::SphereCollider>()->radius, 0.2f);
    auto* fuse = grenade->FindChild("Fuse")->GetComponent<engine::BoxCollider>();
    EXPECT_TRUE(fuse->isTrigger);
    EXPECT_EQ(fuse->center, glm::vec3(0, 0.2f, 0));
    EXPECT_EQ(grenade->FindChild("Pin")->GetComponent<engine::CapsuleCollider>()->direction, 0);
    // The fuse has no body of its own and must attach to the one on its parent.
    EXPECT_EQ(fuse->attachedRigidbody(), body);
    // The sphere, the fuse's box and the pin's capsule are all registered before the first step.
    EXPECT_EQ(world.Service<engine::PhysicsWorld>().colliderCount(), 3u);
    Steps(10);
    EXPECT_LT(grenade->transform()->position().y, 3);
}

}  // namespace
}  // namespace physics_test
