/*
 * Checks overlap queries, closest points and bounds against shapes of known size. The first table
 * runs query volumes through one fixed scene and compares the names found, order included. The
 * second builds a single collider for each case and compares its closest point and world bounds.
 * The tests at the end cover a collider under a turned parent and one that is switched off and on.
 * Objects are made through the fixture and queried without running a simulation step, so the
 * results depend on queries picking up fresh transforms by themselves.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Collider;
using engine::Physics;
using engine::QueryTriggerInteraction;

// Largest distance allowed between a computed and an expected point; it leaves room for expected
// values rounded to six decimals, such as 1.414214.
constexpr float kTol = 2e-3f;
constexpr int kAll = Physics::kAllLayers;

// A box at the origin, a ball to its right, a capsule behind it, a trigger ball (layer 8) to its
// left, and a kinematic body made of two balls further off.
class OverlapScene : public PhysicsFixture {
protected:
    // The order of creation matters: WholeScene expects the names in just this order, so a
    // collider added or moved here changes the expected lists.
    void SetUp() override {
        Box("box", {0, 0, 0}, {2, 2, 2});
        Sphere("ball", {3, 0, 0}, 1);
        Capsule("capsule", {0, 0, 3}, 0.5f, 2, 1);
        Sphere("trigger", {-3, 0, 0}, 1, 8, true);
        engine::Object* pair = Place("pair", {0, 0, -6});
        pair->AddComponent<engine::Rigidbody>()->isKinematic = true;
        // Passing false keeps the local position, so the balls end up at (-1, 0, -6) and (1, 0,
        // -6) instead of staying around the origin.
        Sphere("left", {-1, 0, 0}, 0.5f)->gameObject()->SetParent(pair, false);
        Sphere("right", {1, 0, 0}, 0.5f)->gameObject()->SetParent(pair, false);
    }
};

struct OverlapCase {
    const char* name;
    bool box;  // else a sphere
    glm::vec3 center;
    glm::vec3 half;  // x is the radius of a sphere
    // Degrees, turned into a quaternion for a box and not used for a sphere.
    glm::vec3 euler;
    // One bit for each layer, so 1 << 8 lets through layer 8 alone, where the trigger ball is.
    int mask;
    QueryTriggerInteraction triggers;
    std::vector<std::string> found;  // in the order the colliders were enabled
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// bytes of the struct, so it has to stay in the namespace of the struct.
void PrintTo(const OverlapCase& c, std::ostream* os) {
    *os << c.name;
}

class OverlapTest : public OverlapScene, public ::testing::WithParamInterface<OverlapCase> {};

// Runs the one query that the case asks for and reduces the result to names. Comparing whole
// vectors makes a missing, extra, doubled or misplaced collider fail alike.
TEST_P(OverlapTest, FindsTheCollidersTouchingTheVolume) {
    const OverlapCase& c = GetParam();
    const std::vector<Collider*> found =
        c.box ? Physics::OverlapBox(c.center, c.half, engine::Transform::QuatFromEuler(c.euler), c.mask,
                                    c.triggers)
              : Physics::OverlapSphere(c.center, c.half.x, c.mask, c.triggers);
    std::vector<std::string> names;
    for (const Collider* f : found) names.push_back(NameOf(f));
    EXPECT_EQ(names, c.found);
}

constexpr auto kIgnore = QueryTriggerInteraction::Ignore;
constexpr auto kCollide = QueryTriggerInteraction::Collide;
constexpr auto kGlobal = QueryTriggerInteraction::UseGlobal;

// Along x the box ends at 1 and the ball starts at 2. A sphere at 1.5 with radius 0.6 spans 0.9 to
// 2.1 and touches both, while radius 0.4 spans 1.1 to 1.9 and touches neither. A cube of half size
// 0.5 at height 1.6 has its bottom at 1.1, clear of the box top at 1; turned by 45 degrees its
// corner drops to 1.6 - 0.707 = 0.893 and dips in. The pair's balls start 0.5 from its middle, so
// radius 0.6 finds both, each as a separate entry although they share a body.
INSTANTIATE_TEST_SUITE_P(
    Scene, OverlapTest,
    ::testing::Values(
        OverlapCase{
            "SphereReachesBoxAndBall", false, {1.5f, 0, 0}, {0.6f, 0, 0}, {}, kAll, kGlobal, {"box", "ball"}},
        OverlapCase{"SphereInTheGap", false, {1.5f, 0, 0}, {0.4f, 0, 0}, {}, kAll, kGlobal, {}},
        OverlapCase{"SphereReachesTrigger",
                    false,
                    {-1.5f, 0, 0},
                    {0.6f, 0, 0},
                    {},
                    kAll,
                    kCollide,
                    {"box", "trigger"}},
        OverlapCase{"TriggersLeftOut", false, {-1.5f, 0, 0}, {0.6f, 0, 0}, {}, kAll, kIgnore, {"box"}},
        OverlapCase{
            "TriggerLayerOnly", false, {-1.5f, 0, 0}, {0.6f, 0, 0}, {}, 1 << 8, kCollide, {"trigger"}},
        OverlapCase{"PointInsideCapsule", false, {0, 0.5f, 3}, {0, 0, 0}, {}, kAll, kGlobal, {"capsule"}},
        OverlapCase{"WholeScene",
                    false,
                    {0, 0, 0},
                    {10, 0, 0},
                    {},
                    kAll,
                    kCollide,
                    {"box", "ball", "capsule", "trigger", "left", "right"}},
        OverlapCase{"OneColliderOfABody", false, {1, 0, -6}, {0.2f, 0, 0}, {}, kAll, kGlobal, {"right"}},
        OverlapCase{
            "BothCollidersOfABody", false, {0, 0, -6}, {0.6f, 0, 0}, {}, kAll, kGlobal, {"left", "right"}},
        OverlapCase{"BoxReachesBoxAndBall",
                    true,
                    {1.5f, 0, 0},
                    {0.6f, 0.6f, 0.6f},
                    {},
                    kAll,
                    kGlobal,
                    {"box", "ball"}},
        OverlapCase{"TurnedBoxCornerDipsIn",
                    true,
                    {0, 1.6f, 0},
                    {0.5f, 0.5f, 0.5f},
                    {0, 0, 45},
                    kAll,
                    kGlobal,
                    {"box"}},
        OverlapCase{"UnturnedBoxClear", true, {0, 1.6f, 0}, {0.5f, 0.5f, 0.5f}, {}, kAll, kGlobal, {}},
        OverlapCase{"ThinBoxAcross",
                    true,
                    {0, 0, 0},
                    {5, 0.1f, 0.1f},
                    {},
                    kAll,
                    kGlobal,
                    {"box", "ball", "trigger"}}));

// One collider with its placement, a world point to measure from, and the expected closest point
// and bounds, both in world space.
struct ShapeCase {
    const char* name;
    engine::ColliderGeometry geometry;
    glm::vec3 position;
    glm::vec3 euler;
    glm::vec3 scale;
    // Offset of the shape from its object, in the object's own space, unlike position, which moves
    // the object.
    glm::vec3 center;
    // May lie inside the shape; the closest point is then the point itself, as in BoxInside and
    // CapsuleInside.
    glm::vec3 point;
    glm::vec3 closest;
    glm::vec3 boundsCenter;
    // Half the size of the box that encloses the shape along the world axes, so turning a shape
    // can make it grow.
    glm::vec3 boundsExtents;
};
void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

engine::ColliderGeometry BoxOf(glm::vec3 size) {
    engine::ColliderGeometry g;
    g.kind = engine::ColliderGeometry::Kind::Box;
    g.size = size;
    return g;
}
engine::ColliderGeometry SphereOf(float radius) {
    engine::ColliderGeometry g;
    g.kind = engine::ColliderGeometry::Kind::Sphere;
    g.radius = radius;
    return g;
}
// The height counts both round caps: radius 0.5 and height 3 reach 1.5 from the middle, with a
// straight part of 1 to each side. Direction picks the long axis, 0 for x, 1 for y and 2 for z.
engine::ColliderGeometry CapsuleOf(float radius, float height, int direction) {
    engine::ColliderGeometry g;
    g.kind = engine::ColliderGeometry::Kind::Capsule;
    g.radius = radius;
    g.height = height;
    g.direction = direction;
    return g;
}

class ShapeTest : public PhysicsFixture, public ::testing::WithParamInterface<ShapeCase> {
protected:
    // Builds a real component from the plain geometry description. The fields are written after
    // AddComponent, so the later queries must notice changes to a collider that has already joined
    // the world.
    Collider* Make(const ShapeCase& c) {
        engine::Object* o = Place("shape", c.position, c.euler);
        o->transform()->setLocalScale(c.scale);
        Collider* made = nullptr;
        // A new kind needs its own case here, because the pointer is used right after the switch.
        switch (c.geometry.kind) {
            case engine::ColliderGeometry::Kind::Box:
                made = o->AddComponent<engine::BoxCollider>();
                static_cast<engine::BoxCollider*>(made)->size = c.geometry.size;
                break;
            case engine::ColliderGeometry::Kind::Sphere:
                made = o->AddComponent<engine::SphereCollider>();
                static_cast<engine::SphereCollider*>(made)->radius = c.geometry.radius;
                break;
            case engine::ColliderGeometry::Kind::Capsule: {
                auto* capsule = o->AddComponent<engine::CapsuleCollider>();
                capsule->radius = c.geometry.radius;
                capsule->height = c.geometry.height;
                capsule->direction = c.geometry.direction;
                made = capsule;
                break;
            }
        }
        made->center = c.center;
        return made;
    }
};

// Both answers come from the same collider, so a case shows that position, turn, scale and centre
// offset are applied alike to the surface and to the bounds.
TEST_P(ShapeTest, ClosestPointAndBoundsFollowTheShape) {
    const ShapeCase& c = GetParam();
    const Collider* collider = Make(c);
    const glm::vec3 closest = collider->ClosestPoint(c.point);
    // Measures one distance instead of three components, and prints the actual point on failure
    // because the distance alone does not tell which axis is off.
    EXPECT_NEAR(glm::distance(closest, c.closest), 0, kTol)
        << closest.x << " " << closest.y << " " << closest.z;
    const engine::Bounds b = collider->bounds();
    EXPECT_NEAR(glm::distance(b.center, c.boundsCenter), 0, kTol);
    EXPECT_NEAR(glm::distance(b.extents, c.boundsExtents), 0, kTol)
        << b.extents.x << " " << b.extents.y << " " << b.extents.z;
}

constexpr glm::vec3 kOne{1, 1, 1};
constexpr glm::vec3 kO{0, 0, 0};

// A 2 x 2 x 2 box turned by 45 degrees about y points an edge along x, so its reach grows from 1
// to the square root of 2, about 1.414, in x and z and stays 1 in y. The point (0, 3, 4) is 5 from
// the centre of a unit sphere, hence the closest point (0, 0.6, 0.8); radius 0.5 under scale 2 has
// to give the same. CapsuleInside uses y = 1.2, beyond the straight part that ends at 1 but still
// within the cap.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    ::testing::Values(
        ShapeCase{"BoxFace", BoxOf({2, 2, 2}), kO, kO, kOne, kO, {3, 0, 0}, {1, 0, 0}, kO, kOne},
        ShapeCase{"BoxEdge", BoxOf({2, 2, 2}), kO, kO, kOne, kO, {3, 4, 0}, {1, 1, 0}, kO, kOne},
        ShapeCase{
            "BoxInside", BoxOf({2, 2, 2}), kO, kO, kOne, kO, {0.2f, 0.3f, 0}, {0.2f, 0.3f, 0}, kO, kOne},
        ShapeCase{"TurnedBox",
                  BoxOf({2, 2, 2}),
                  kO,
                  {0, 45, 0},
                  kOne,
                  kO,
                  {3, 0, 0},
                  {1.414214f, 0, 0},
                  kO,
                  {1.414214f, 1, 1.414214f}},
        ShapeCase{
            "OffCentreBox", BoxOf({2, 2, 2}), kO, kO, kOne, {0, 1, 0}, {0, 5, 0}, {0, 2, 0}, {0, 1, 0}, kOne},
        ShapeCase{"ScaledBox", BoxOf({2, 2, 2}), kO, kO, {2, 1, 1}, kO, {5, 0, 0}, {2, 0, 0}, kO, {2, 1, 1}},
        ShapeCase{"MovedBox",
                  BoxOf({2, 2, 2}),
                  {10, 0, 0},
                  kO,
                  kOne,
                  kO,
                  {10, 0, -5},
                  {10, 0, -1},
                  {10, 0, 0},
                  kOne},
        ShapeCase{"Sphere", SphereOf(1), kO, kO, kOne, kO, {0, 3, 4}, {0, 0.6f, 0.8f}, kO, kOne},
        ShapeCase{
            "ScaledSphere", SphereOf(0.5f), kO, kO, {2, 2, 2}, kO, {0, 3, 4}, {0, 0.6f, 0.8f}, kO, kOne},
        ShapeCase{"CapsuleSide",
                  CapsuleOf(0.5f, 3, 1),
                  kO,
                  kO,
                  kOne,
                  kO,
                  {2, 0.5f, 0},
                  {0.5f, 0.5f, 0},
                  kO,
                  {0.5f, 1.5f, 0.5f}},
        ShapeCase{"CapsuleTip",
                  CapsuleOf(0.5f, 3, 1),
                  kO,
                  kO,
                  kOne,
                  kO,
                  {0, 5, 0},
                  {0, 1.5f, 0},
                  kO,
                  {0.5f, 1.5f, 0.5f}},
        ShapeCase{"CapsuleInside",
                  CapsuleOf(0.5f, 3, 1),
                  kO,
                  kO,
                  kOne,
                  kO,
                  {0, 1.2f, 0},
                  {0, 1.2f, 0},
                  kO,
                  {0.5f, 1.5f, 0.5f}},
        ShapeCase{"CapsuleAlongX",
                  CapsuleOf(0.5f, 3, 0),
                  kO,
                  kO,
                  kOne,
                  kO,
                  {5, 0, 0},
                  {1.5f, 0, 0},
                  kO,
                  {1.5f, 0.5f, 0.5f}},
        ShapeCase{"CapsuleAlongZMoved",
                  CapsuleOf(0.5f, 3, 2),
                  {1, 2, 3},
                  kO,
                  kOne,
                  kO,
                  {1, 2, 0},
                  {1, 2, 1.5f},
                  {1, 2, 3},
                  {0.5f, 0.5f, 1.5f}}));

TEST_F(PhysicsFixture, ChildColliderFollowsItsTurnedParent) {
    engine::Object* parent = Place("parent", {10, 0, 0}, {0, 90, 0});
    engine::BoxCollider* box = Box("plank", {0, 0, 3}, {1, 1, 4});
    // The local z range 1 to 5 is turned onto world x and added to the parent's 10.
    box->gameObject()->SetParent(parent, false);  // its long side now runs along x, from 11 to 15
    const glm::vec3 closest = box->ClosestPoint({20, 0, 0});
    EXPECT_NEAR(glm::distance(closest, glm::vec3(15, 0, 0)), 0, kTol);
    EXPECT_NEAR(glm::distance(box->bounds().center, glm::vec3(13, 0, 0)), 0, kTol);
    EXPECT_NEAR(glm::distance(box->bounds().extents, glm::vec3(2, 0.5f, 0.5f)), 0, kTol);
    // The sphere reaches back to x = 14.9, just inside the plank's end at 15, so the query too
    // must use the parent's turn.
    EXPECT_EQ(Physics::OverlapSphere({15.2f, 0, 0}, 0.3f).size(), 1u);
}

// Covers both ways out of the queries, the component's own switch and its object being inactive,
// and the way back in between.
TEST_F(PhysicsFixture, DisabledColliderHasNoBoundsAndIsNotFound) {
    engine::BoxCollider* box = Box("box", {0, 0, 0}, {2, 2, 2});
    box->setEnabled(false);
    // The comparison is exact, since a disabled collider reports zero extents and not merely small
    // ones.
    EXPECT_EQ(box->bounds().extents, glm::vec3(0));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1).empty());
    box->setEnabled(true);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1).size(), 1u);
    // The component itself stays enabled here; the inactive object alone has to hide it.
    box->gameObject()->SetActive(false);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1).empty());
}

}  // namespace
}  // namespace physics_test
