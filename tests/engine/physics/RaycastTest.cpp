/*
 * Casts rays through scenes of known layout and checks what they hit, how far away and with which
 * normal. One table covers the nearest-hit query and another the query that lists all hits, both
 * over the same row of colliders along +z. Single tests then change the scene between casts to pin
 * down when queries notice it, and check that a hit on a child collider names the parent's body. A
 * longer row checks sorting, ties and agreement between the two forms of RaycastAll. The last test
 * runs the queries with no world at all.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;

constexpr float kInf = Physics::kInfinity;
constexpr int kDefault = Physics::kDefaultRaycastLayers;
constexpr int kAll = Physics::kAllLayers;
constexpr float kTol = 2e-3f;

// Along +z: a trigger box, a box, a sphere (layer 8), a z-capsule (layer 9) and a sphere on the
// ignore-ray-cast layer; off to the sides a box turned 45 degrees and a sphere scaled up twice.
class RayScene : public PhysicsFixture {
protected:
    // Seen from the origin along +z, the near surfaces are at 4, 9, 19, 28.5 and 39. The expected
    // distances in both tables follow from these, so moving an object here means reworking them.
    void SetUp() override {
        Box("trigger", {0, 0, 5}, {2, 2, 2}, 0, true);
        Box("box", {0, 0, 10}, {2, 2, 2});
        Sphere("sphere", {0, 0, 20}, 1, 8);
        Capsule("capsule", {0, 0, 30}, 0.5f, 3, 2, 9);
        Sphere("hidden", {0, 0, 40}, 1, engine::LayerMask::kIgnoreRaycast);
        Box("turned", {5, 0, 10}, {2, 2, 2})->transform()->setLocalEulerAngles({0, 45, 0});
        // Radius 0.5 under scale 2 acts as radius 1, so this sphere starts at z = 19.
        Sphere("scaled", {-5, 0, 20}, 0.5f)->transform()->setLocalScale(glm::vec3(2));
    }
};

struct RayCase {
    const char* name;
    glm::vec3 origin;
    glm::vec3 direction;
    float maxDistance;
    int mask;
    QueryTriggerInteraction triggers;
    // Written to Physics::queriesHitTriggers before the cast; it counts only for cases that pass
    // UseGlobal.
    bool globalTriggers;
    const char* hit;  // "none" for a miss
    // In world units, whatever the length of direction; not checked for a miss.
    float distance;
    glm::vec3 normal;
};
void PrintTo(const RayCase& c, std::ostream* os) {
    *os << c.name;
}

class RaycastTest : public RayScene, public ::testing::WithParamInterface<RayCase> {};

// Casts each ray twice, with and without a hit record, and both overloads must agree on whether
// something was hit.
TEST_P(RaycastTest, FindsTheNearestAllowedCollider) {
    const RayCase& c = GetParam();
    Physics::queriesHitTriggers = c.globalTriggers;
    RaycastHit hit;
    const bool any = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask, c.triggers);
    // A miss becomes the word "none", so hits and misses share one comparison and the collider is
    // read only after a hit.
    EXPECT_EQ(any ? NameOf(hit.collider) : "none", c.hit);
    EXPECT_EQ(Physics::Raycast(c.origin, c.direction, c.maxDistance, c.mask, c.triggers), any);
    // A miss has no hit data to compare, and in the ZeroDirection case the normalize below would
    // divide by zero.
    if (!any) return;
    EXPECT_NEAR(hit.distance, c.distance, kTol);
    const glm::vec3 expectedPoint = c.origin + glm::normalize(c.direction) * c.distance;
    EXPECT_NEAR(glm::distance(hit.point, expectedPoint), 0, kTol);
    EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0, kTol)
        << hit.normal.x << " " << hit.normal.y << " " << hit.normal.z;
    EXPECT_EQ(hit.transform(), hit.collider->transform());
    // No object in this scene has a Rigidbody, so the hit must report none.
    EXPECT_EQ(hit.rigidbody(), nullptr);
}

constexpr glm::vec3 kZ{0, 0, 1};
constexpr glm::vec3 kBack{0, 0, -1};
constexpr auto kIgnore = QueryTriggerInteraction::Ignore;
constexpr auto kCollide = QueryTriggerInteraction::Collide;
constexpr auto kGlobal = QueryTriggerInteraction::UseGlobal;

// OffCentreSphere passes 0.6 beside the centre of a unit sphere, so it enters 0.8 before the
// centre, at z = 19.2, which is 4.2 from its start at 15. TurnedBoxEdge runs 0.5 beside the front
// edge at 10 - 1.414214; the face slopes back at 45 degrees, which adds 0.5 and gives 9.085786.
// StartsInsideBox begins within the box and must report the sphere behind it.
// DirectionNeedNotBeUnit uses a direction of length 5 and still expects 9.
INSTANTIATE_TEST_SUITE_P(
    Scene, RaycastTest,
    ::testing::Values(
        RayCase{"NearestSolid", {0, 0, 0}, kZ, kInf, kDefault, kIgnore, true, "box", 9, kBack},
        RayCase{"TriggerByGlobalSetting", {0, 0, 0}, kZ, kInf, kDefault, kGlobal, true, "trigger", 4, kBack},
        RayCase{"GlobalSettingOff", {0, 0, 0}, kZ, kInf, kDefault, kGlobal, false, "box", 9, kBack},
        RayCase{
            "CollideOverridesGlobal", {0, 0, 0}, kZ, kInf, kDefault, kCollide, false, "trigger", 4, kBack},
        RayCase{"TooShort", {0, 0, 0}, kZ, 8.5f, kDefault, kIgnore, true, "none", 0, {}},
        RayCase{"JustLongEnough", {0, 0, 0}, kZ, 9.5f, kDefault, kIgnore, true, "box", 9, kBack},
        RayCase{"MaskSphereLayer", {0, 0, 0}, kZ, kInf, 1 << 8, kCollide, true, "sphere", 19, kBack},
        RayCase{"MaskCapsuleLayer", {0, 0, 0}, kZ, kInf, 1 << 9, kCollide, true, "capsule", 28.5f, kBack},
        RayCase{
            "CapsuleSide", {0, 5, 30}, {0, -1, 0}, kInf, kDefault, kIgnore, true, "capsule", 4.5f, {0, 1, 0}},
        RayCase{"CapsuleTipFromBehind", {0, 0, 35}, kBack, kInf, 1 << 9, kIgnore, true, "capsule", 3.5f, kZ},
        RayCase{
            "DefaultMaskSkipsIgnoreRaycast", {0, 0, 35}, kZ, kInf, kDefault, kIgnore, true, "none", 0, {}},
        RayCase{
            "ExplicitMaskHitsIgnoreRaycast", {0, 0, 35}, kZ, kInf, 1 << 2, kIgnore, true, "hidden", 4, kBack},
        RayCase{"StartsInsideBox", {0, 0, 10}, kZ, kInf, kDefault, kIgnore, true, "sphere", 9, kBack},
        RayCase{"Backwards", {0, 0, 25}, kBack, kInf, kDefault, kIgnore, true, "sphere", 4, kZ},
        RayCase{"OffCentreSphere",
                {0.6f, 0, 15},
                kZ,
                kInf,
                1 << 8,
                kIgnore,
                true,
                "sphere",
                4.2f,
                {0.6f, 0, -0.8f}},
        RayCase{"TurnedBoxEdge",
                {5.5f, 0, 0},
                kZ,
                kInf,
                kAll,
                kIgnore,
                true,
                "turned",
                9.085786f,
                {0.707107f, 0, -0.707107f}},
        RayCase{"ScaledSphere", {-5, 0, 0}, kZ, kInf, kAll, kIgnore, true, "scaled", 19, kBack},
        RayCase{
            "DirectionNeedNotBeUnit", {0, 0, 0}, {0, 0, 5}, kInf, kDefault, kIgnore, true, "box", 9, kBack},
        RayCase{"ZeroDirection", {0, 0, 0}, {0, 0, 0}, kInf, kAll, kCollide, true, "none", 0, {}}));

struct RayAllCase {
    const char* name;
    glm::vec3 origin;
    glm::vec3 direction;
    float maxDistance;
    int mask;
    QueryTriggerInteraction triggers;
    // Expected names and distances, nearest first.
    std::vector<std::pair<std::string, float>> hits;
};
void PrintTo(const RayAllCase& c, std::ostream* os) {
    *os << c.name;
}

class RaycastAllTest : public RayScene, public ::testing::WithParamInterface<RayAllCase> {};

// Checks names before distances, and the order is part of the result.
TEST_P(RaycastAllTest, ReturnsOneHitPerColliderNearestFirst) {
    const RayAllCase& c = GetParam();
    const std::vector<RaycastHit> hits =
        Physics::RaycastAll(c.origin, c.direction, c.maxDistance, c.mask, c.triggers);
    std::vector<std::string> names;
    for (const RaycastHit& h : hits) names.push_back(NameOf(h.collider));
    std::vector<std::string> expected;
    for (const auto& [name, distance] : c.hits) expected.push_back(name);
    // This has to stop the test on a mismatch, because the loop below indexes both lists and needs
    // them to be equally long.
    ASSERT_EQ(names, expected);
    for (size_t i = 0; i < hits.size(); ++i)
        EXPECT_NEAR(hits[i].distance, c.hits[i].second, kTol) << names[i];
}

// With a limit of 20 the sphere at 19 is kept and the capsule at 28.5 dropped. Going backwards
// from z = 45 the far surfaces count: the capsule ends at 31.5, giving 13.5, and the sphere at 21,
// giving 24. Miss runs along x = 3, between the box, which ends at 1, and the turned box, which
// starts near 3.59.
INSTANTIATE_TEST_SUITE_P(
    Scene, RaycastAllTest,
    ::testing::Values(
        RayAllCase{"EverythingInOrder",
                   {0, 0, 0},
                   kZ,
                   kInf,
                   kAll,
                   kCollide,
                   {{"trigger", 4}, {"box", 9}, {"sphere", 19}, {"capsule", 28.5f}, {"hidden", 39}}},
        RayAllCase{"DefaultMaskNoTriggers",
                   {0, 0, 0},
                   kZ,
                   kInf,
                   kDefault,
                   kIgnore,
                   {{"box", 9}, {"sphere", 19}, {"capsule", 28.5f}}},
        RayAllCase{"StopsAtMaxDistance",
                   {0, 0, 0},
                   kZ,
                   20,
                   kDefault,
                   kGlobal,
                   {{"trigger", 4}, {"box", 9}, {"sphere", 19}}},
        RayAllCase{"SkipsTheColliderItStartsIn",
                   {0, 0, 10},
                   kZ,
                   kInf,
                   kDefault,
                   kIgnore,
                   {{"sphere", 9}, {"capsule", 18.5f}}},
        RayAllCase{"Backwards",
                   {0, 0, 45},
                   kBack,
                   kInf,
                   kDefault,
                   kIgnore,
                   {{"capsule", 13.5f}, {"sphere", 24}, {"box", 34}}},
        RayAllCase{"Miss", {3, 0, 0}, kZ, kInf, kAll, kCollide, {}}));

// Each change is followed directly by a cast with no sync call, so it relies on autoSyncTransforms
// being on.
TEST_F(RayScene, QueriesSeeTransformAndSizeChangesAtOnce) {
    engine::BoxCollider* box = world.Find("box")->GetComponent<engine::BoxCollider>();
    // The box is 2 deep, so its front moves to 14.
    box->transform()->setPosition({0, 0, 15});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kZ, hit, kInf, kDefault, kIgnore));
    EXPECT_NEAR(hit.distance, 14, kTol);

    box->size = {2, 2, 6};  // now reaches z = 12
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kZ, hit, kInf, kDefault, kIgnore));
    EXPECT_NEAR(hit.distance, 12, kTol);

    box->setEnabled(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kZ, hit, kInf, kDefault, kIgnore));
    EXPECT_EQ(NameOf(hit.collider), "sphere");

    box->setEnabled(true);
    box->gameObject()->setLayer(8);
    // The sphere is on layer 8 too, but the box now starts at 12 and comes before the sphere at
    // 19.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kZ, hit, kInf, 1 << 8, kIgnore));
    EXPECT_EQ(NameOf(hit.collider), "box");
}

TEST_F(RayScene, WithoutAutoSyncQueriesSeeTheLastSync) {
    // Records the starting positions before automatic syncing is turned off, so the next cast has
    // a known older state to find. TearDown turns the setting on again.
    Physics::SyncTransforms();
    Physics::autoSyncTransforms = false;
    engine::Object* box = world.Find("box");
    box->transform()->setPosition({0, 0, 15});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kZ, hit, kInf, kDefault, kIgnore));
    EXPECT_NEAR(hit.distance, 9, kTol);  // where the box was
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kZ, hit, kInf, kDefault, kIgnore));
    EXPECT_NEAR(hit.distance, 14, kTol);
    // Its front is at z = 1, ahead of everything else, and no sync follows its creation.
    Box("new", {0, 0, 2}, {2, 2, 2});  // a collider that just joined counts at once
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kZ, hit, kInf, kDefault, kIgnore));
    EXPECT_EQ(NameOf(hit.collider), "new");
}

TEST_F(PhysicsFixture, RayHitsNameTheChildColliderAndItsBody) {
    engine::Object* tank = Place("tank", {0, 10, 0});
    auto* body = tank->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    Box("front", {0, 0, 5}, glm::vec3(1))->gameObject()->SetParent(tank, false);
    Sphere("back", {0, 0, 8}, 0.5f)->gameObject()->SetParent(tank, false);
    // Turning the parent after the children are attached means that their colliders must follow a
    // transform that is not their own.
    tank->transform()->setLocalEulerAngles({0, 90, 0});  // children now lie along +x

    const std::vector<RaycastHit> hits = Physics::RaycastAll({0, 10, 0}, {1, 0, 0});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(NameOf(hits[0].collider), "front");
    // The unit box around 5 starts at 4.5, and the ball of radius 0.5 around 8 starts at 7.5.
    EXPECT_NEAR(hits[0].distance, 4.5f, kTol);
    EXPECT_EQ(NameOf(hits[1].collider), "back");
    EXPECT_NEAR(hits[1].distance, 7.5f, kTol);
    // The body sits on the parent, so it must be found by going up from the collider's own object.
    for (const RaycastHit& h : hits) EXPECT_EQ(h.rigidbody(), body);
}

// Twenty colliders along +z (c0 nearest), boxes and spheres in turn, made out of order, and a box
// made last in c3's very place: the tie goes to the one taking part first.
class RaycastRowTest : public PhysicsFixture, public ::testing::WithParamInterface<float> {
protected:
    void SetUp() override {
        for (int i = 0; i < 20; ++i) {
            // 7 and 20 share no factor, so k takes each value from 0 to 19 once, in the order 0,
            // 7, 14, 1, 8 and so on. Creation order therefore cannot pass for distance order.
            const int k = (7 * i) % 20;
            const std::string name = "c" + std::to_string(k);
            const glm::vec3 at(0, 0, 5.0f + 5.0f * float(k));
            if (k % 2 == 0)
                Box(name, at, glm::vec3(1));
            else
                Sphere(name, at, 0.5f);
        }
        // c3 is a ball of radius 0.5 at z = 20, so both surfaces start at 19.5 on the ray and the
        // distances tie.
        Box("twin", {0, 0, 20}, glm::vec3(1));
    }
};

TEST_P(RaycastRowTest, BothFormsListTheRowNearestFirst) {
    const float maxDistance = GetParam();
    std::vector<std::string> expected;
    for (int k = 0; k < 20; ++k) {
        // The near surface of ck is at 4.5 + 5k. For a limit of 30 the last one in reach is c5 at
        // 29.5, which makes seven hits with the twin; 1000 takes in all 21.
        if (5.0f + 5.0f * float(k) - 0.5f > maxDistance) break;
        expected.push_back("c" + std::to_string(k));
        if (k == 3) expected.push_back("twin");
    }
    std::vector<RaycastHit> filled(1);  // an old hit, to be dropped
    Physics::RaycastAll({0, 0, 0}, kZ, maxDistance, filled);
    const std::vector<RaycastHit> returned = Physics::RaycastAll({0, 0, 0}, kZ, maxDistance);
    const auto names = [](const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const RaycastHit& h : hits) out.push_back(NameOf(h.collider));
        return out;
    };
    EXPECT_EQ(names(filled), expected);
    EXPECT_EQ(names(returned), expected);
    ASSERT_EQ(filled.size(), returned.size());
    for (size_t i = 0; i < filled.size(); ++i) {
        // Compared without tolerance: both forms have to give identical values for the same ray,
        // not just close ones.
        EXPECT_EQ(filled[i].distance, returned[i].distance);
        EXPECT_EQ(filled[i].point, returned[i].point);
        EXPECT_EQ(filled[i].normal, returned[i].normal);
    }
}

// A few hits and more than a short list holds.
INSTANTIATE_TEST_SUITE_P(Lengths, RaycastRowTest, ::testing::Values(30.0f, 1000.0f));

// Uses TEST without the fixture, so no world is created here, and queries must still return an
// empty answer.
TEST(PhysicsWithoutWorldTest, QueriesFindNothing) {
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, kZ, hit));
    EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, kZ).empty());
    // The two old entries have to be cleared even though there is nothing to search.
    std::vector<RaycastHit> hits(2);
    Physics::RaycastAll({0, 0, 0}, kZ, kInf, hits);
    EXPECT_TRUE(hits.empty());
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 10).empty());
}

}  // namespace
}  // namespace physics_test
