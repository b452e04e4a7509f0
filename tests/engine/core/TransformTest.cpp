#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <ostream>

#include "engine/core/World.h"

namespace {

using engine::Transform;

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct EulerCase {
    glm::vec3 euler;
    glm::vec3 forwardOf001;
};

void PrintTo(const EulerCase& c, std::ostream* os) {
    *os << c.euler.x << "," << c.euler.y << "," << c.euler.z;
}

class EulerTest : public ::testing::TestWithParam<EulerCase> {};

// The game's axes: yaw +90 turns forward onto +x, pitch +90 looks down, roll +90 turns +x onto +y.
TEST_P(EulerTest, RotatesForwardAsTheGameExpectsAndRoundTrips) {
    const glm::quat q = Transform::QuatFromEuler(GetParam().euler);
    ExpectNear(q * glm::vec3(0, 0, 1), GetParam().forwardOf001);
    const glm::quat back = Transform::QuatFromEuler(Transform::EulerFromQuat(q));
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Axes, EulerTest,
    ::testing::Values(EulerCase{{0, 90, 0}, {1, 0, 0}}, EulerCase{{0, 180, 0}, {0, 0, -1}},
                      EulerCase{{0, -90, 0}, {-1, 0, 0}}, EulerCase{{90, 0, 0}, {0, -1, 0}},
                      EulerCase{{-90, 0, 0}, {0, 1, 0}}, EulerCase{{0, 0, 90}, {0, 0, 1}},
                      EulerCase{{30, 45, 10}, {0.6123724f, -0.5f, 0.6123724f}}));

TEST(EulerAngles, AreReadBackInTheRangeZeroTo360) {
    const glm::vec3 e = Transform::EulerFromQuat(Transform::QuatFromEuler({-30, -90, 0}));
    EXPECT_NEAR(e.x, 330, 1e-3);
    EXPECT_NEAR(e.y, 270, 1e-3);
    EXPECT_NEAR(e.z, 0, 1e-3);
    ExpectNear(Transform::QuatFromEuler({0, 0, 90}) * glm::vec3(1, 0, 0), {0, 1, 0});
}

// Saved games and seeded runs depend on every bit: a turn with unturned axes (+0 or -0) must come
// out exactly as the product of the three axis turns.
TEST(EulerAngles, UnturnedAxesGiveTheBitsOfTheFullProduct) {
    const glm::vec3 cases[] = {{0, 37.5f, 0}, {-0.f, 200, 0}, {0, 0, -0.f}, {12, -0.f, 0}, {0, -0.f, 45}};
    for (const glm::vec3& e : cases) {
        const glm::vec3 r = glm::radians(e);
        const glm::quat full = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) *
                               glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                               glm::angleAxis(r.z, glm::vec3(0, 0, 1));
        const glm::quat q = Transform::QuatFromEuler(e);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(std::bit_cast<uint32_t>(q[i]), std::bit_cast<uint32_t>(full[i]))
                << "component " << i << " of (" << e.x << ", " << e.y << ", " << e.z << ")";
    }
}

class HierarchyTest : public ::testing::Test {
protected:
    std::unique_ptr<engine::World> world =
        std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
};

TEST_F(HierarchyTest, ReparentingKeepsWorldPlacementOrLocalOnRequest) {
    engine::Object* parent = world->CreateObject("parent");
    parent->transform()->setPosition({10, 0, 0});
    parent->transform()->setEulerAngles({0, 90, 0});
    parent->transform()->setLocalScale({2, 2, 2});

    engine::Object* a = world->CreateObject("a");
    a->transform()->setPosition({10, 0, 4});
    a->SetParent(parent, true);
    ExpectNear(a->transform()->position(), {10, 0, 4});
    ExpectNear(a->transform()->localPosition(), {-2, 0, 0});  // (0,0,4) turned back by -90 and halved
    ExpectNear(a->transform()->lossyScale(), {1, 1, 1});

    engine::Object* b = world->CreateObject("b");
    b->transform()->setLocalPosition({0, 0, 1});
    b->SetParent(parent, false);
    ExpectNear(b->transform()->position(), {12, 0, 0});

    b->SetParent(nullptr, true);
    ExpectNear(b->transform()->position(), {12, 0, 0});
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(world->roots().size(), 2u);
}

TEST_F(HierarchyTest, LookAtPointsForwardAtTheTarget) {
    engine::Object* o = world->CreateObject("o");
    o->transform()->setPosition({0, 0, 0});
    o->transform()->LookAt({3, 0, 0});
    ExpectNear(o->transform()->forward(), {1, 0, 0});
    EXPECT_NEAR(o->transform()->eulerAngles().y, 90, 1e-3);
    ExpectNear(o->transform()->right(), {0, 0, -1});
}

TEST_F(HierarchyTest, ComponentLookupFollowsSelfChildrenAndNearestParent) {
    struct Base : engine::Behaviour {};
    struct Derived : Base {};
    engine::Object* root = world->CreateObject("root");
    engine::Object* mid = world->CreateObject("mid", root);
    engine::Object* leaf = world->CreateObject("leaf", mid);
    auto* rootBase = root->AddComponent<Base>();
    auto* midDerived = mid->AddComponent<Derived>();
    auto* leafDerived = leaf->AddComponent<Derived>();

    EXPECT_EQ(leaf->GetComponentInParent<Base>(), leafDerived);
    EXPECT_EQ(root->GetComponentInChildren<Derived>(), midDerived);
    EXPECT_EQ(root->GetComponentInChildren<Base>(), rootBase);
    EXPECT_EQ(root->GetComponentsInChildren<Base>().size(), 3u);

    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Derived>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Derived>(true), midDerived);
    EXPECT_EQ(leaf->GetComponentInParent<Base>(), rootBase) << "inactive objects are skipped";
    EXPECT_EQ(leaf->GetComponentInParent<Base>(true), leafDerived);
    EXPECT_EQ(world->Find("root/mid/leaf"), leaf);
}

// Hit tests ask the same collider for its owner every frame, so the answer is remembered; every
// change on the way up (a component added or removed, a new parent here or above) must show.
TEST_F(HierarchyTest, RememberedParentLookupFollowsChangesAboveIt) {
    struct Owner : engine::Component {};
    engine::Object* root = world->CreateObject("root");
    engine::Object* mid = world->CreateObject("mid", root);
    engine::Object* leaf = world->CreateObject("leaf", mid);
    engine::Object* other = world->CreateObject("other");
    auto* rootOwner = root->AddComponent<Owner>();
    ASSERT_EQ(leaf->GetComponentInParent<Owner>(true), rootOwner);

    auto* midOwner = mid->AddComponent<Owner>();
    EXPECT_EQ(leaf->GetComponentInParent<Owner>(true), midOwner) << "added on the way up";
    world->Destroy(midOwner);
    world->Step(1.0 / 60);
    EXPECT_EQ(leaf->GetComponentInParent<Owner>(true), rootOwner) << "removed on the way up";

    mid->SetParent(other);
    EXPECT_EQ(leaf->GetComponentInParent<Owner>(true), nullptr) << "a parent above moved";
    auto* otherOwner = other->AddComponent<Owner>();
    EXPECT_EQ(leaf->GetComponentInParent<Owner>(true), otherOwner);
    leaf->SetParent(root);
    EXPECT_EQ(leaf->GetComponentInParent<Owner>(true), rootOwner) << "the object itself moved";
    EXPECT_EQ(mid->GetComponentInParent<Owner>(true), otherOwner) << "a sibling's answer is its own";

    world->DestroyImmediate(root);
    engine::Object* fresh = world->CreateObject("fresh", other);
    EXPECT_EQ(fresh->GetComponentInParent<Owner>(true), otherOwner);
}

// Forty-one quarter turns about y, each level one step along its parent's x, y stretched twice per
// level, and a leaf pitched down: deeper than any scene goes, so every level must count once and
// the turns compose from the root down.
TEST_F(HierarchyTest, DeepChainComposesEveryLevelFromTheRootDown) {
    engine::Object* above = nullptr;
    for (int i = 0; i < 41; ++i) {
        engine::Object* o = world->CreateObject("level", above);
        o->transform()->setLocalPosition({1, 0, 0});
        o->transform()->setLocalEulerAngles({0, 90, 0});
        o->transform()->setLocalScale({1, 2, 1});
        above = o;
    }
    engine::Object* leaf = world->CreateObject("leaf", above);
    leaf->transform()->setLocalEulerAngles({90, 0, 0});
    leaf->transform()->setLocalScale({1, 2, 1});
    Transform* t = leaf->transform();

    // The steps run +x, -z, -x, +z, ...: forty of them cancel, the 41st is +x again.
    ExpectNear(t->position(), {1, 0, 0}, 1e-3f);
    ExpectNear(above->parent()->transform()->position(), {0, 0, 0}, 1e-3f);
    // 41 quarter turns leave one; the leaf's pitch first sends forward down, the turn keeps it so
    // (the other order would send it along +x).
    ExpectNear(t->forward(), {0, -1, 0}, 1e-3f);
    EXPECT_EQ(t->lossyScale(), glm::vec3(1, 0x1p42f, 1));
    // The leaf's forward point: down by one, then doubled by each of the 41 levels.
    const glm::vec3 p = t->TransformPoint({0, 0, 1});
    const glm::vec4 m = t->localToWorldMatrix() * glm::vec4(0, 0, 1, 1);
    for (const glm::vec3& q : {p, glm::vec3(m)}) {
        EXPECT_NEAR(q.x, 1, 1e-3f);
        EXPECT_NEAR(q.y / 0x1p41f, -1, 1e-4f);
        EXPECT_NEAR(q.z, 0, 1e-3f);
    }
}

TEST_F(HierarchyTest, ParentingUnderOwnChildIsRefused) {
    engine::Object* a = world->CreateObject("a");
    engine::Object* b = world->CreateObject("b", a);
    a->SetParent(b);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a);
}

}  // namespace
