// The collider sync reads what moved: a placement change lists the moved object, and the sync reads
// the colliders on it and below it whole; the others only have their plain settings compared. The
// queries must answer as if everything had been read.
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "PhysicsWorldTestAccess.h"

namespace {

using engine::Physics;
using engine::PhysicsWorldTestAccess;
using engine::RaycastHit;
using physics_test::NameOf;
using physics_test::PhysicsFixture;

class SyncTracking : public PhysicsFixture {
protected:
    // What a ray straight down through (x, z) hits first.
    std::string Below(float x, float z) {
        RaycastHit hit;
        if (!Physics::Raycast({x, 20, z}, {0, -1, 0}, hit)) return "none";
        return NameOf(hit.collider);
    }
    size_t ReadWhole() { return PhysicsWorldTestAccess::ReadWholeLastSync(world); }
    engine::BoxCollider* BoxOn(engine::Object* o) {
        auto* c = o->AddComponent<engine::BoxCollider>();
        c->size = glm::vec3(1);
        return c;
    }
};

TEST_F(SyncTracking, MovesAnywhereAboveAColliderAreTakenUp) {
    engine::Object* parent = Place("Parent", {0, 0, 0});
    engine::Object* child = Place("Child", {2, 0, 0}, {}, parent);
    BoxOn(child);
    engine::Object* grand = Place("Grand", {0, 0, 0});
    engine::Object* middle = Place("Middle", {0, 0, 0}, {}, grand);
    BoxOn(Place("Leaf", {-2, 0, 0}, {}, middle));
    Steps(1);
    ASSERT_EQ(Below(2, 0), "Child");
    ASSERT_EQ(Below(-2, 0), "Leaf");

    // The child moves under a parent that moves too, in the same step: parent 10 forward, child
    // 3 right of it.
    parent->transform()->setLocalPosition({0, 0, 10});
    child->transform()->setLocalPosition({3, 0, 0});
    // Only the top of the other chain turns: a quarter turn about y puts (-2, 0, 0) at (0, 0, 2).
    grand->transform()->setLocalEulerAngles({0, 90, 0});
    EXPECT_EQ(Below(3, 10), "Child");
    EXPECT_EQ(ReadWhole(), 2u);
    EXPECT_EQ(Below(2, 0), "none");
    EXPECT_EQ(Below(0, 2), "Leaf");
    EXPECT_EQ(Below(-2, 0), "none");

    // A scale is a move as well: the child's box, three wide now, reaches x = 4.4 at z = 10.
    child->transform()->setLocalScale({3, 1, 1});
    EXPECT_EQ(Below(4.4f, 10), "Child");
}

TEST_F(SyncTracking, ColliderNothingTouchedIsNotReadAgainButStillAnswers) {
    Box("Still", {0, 0, 0}, glm::vec3(1));
    engine::BoxCollider* mover = Box("Mover", {5, 0, 0}, glm::vec3(1));
    Box("Other", {-5, 0, 0}, glm::vec3(1));
    Steps(1);
    Physics::SyncTransforms();
    EXPECT_EQ(ReadWhole(), 0u);  // nothing moved since the step read them

    mover->transform()->setLocalPosition({5, 0, 5});
    EXPECT_EQ(Below(0, 0), "Still");
    EXPECT_EQ(ReadWhole(), 1u);
    EXPECT_EQ(Below(5, 5), "Mover");
    EXPECT_EQ(ReadWhole(), 0u);  // nothing moved since the last query
    EXPECT_EQ(Below(-5, 0), "Other");

    // Set to where it already is: no move.
    mover->transform()->setPosition({5, 0, 5});
    EXPECT_EQ(Below(5, 5), "Mover");
    EXPECT_EQ(ReadWhole(), 0u);

    // Settings are plain fields: a changed size is read without any move.
    mover->size = glm::vec3(1, 1, 5);
    EXPECT_EQ(Below(5, 7), "Mover");
    EXPECT_EQ(ReadWhole(), 1u);
}

TEST_F(SyncTracking, ReparentedColliderFollowsItsNewParentAndBody) {
    engine::Object* left = Place("Left", {-10, 0, 0});
    engine::Object* right = Place("Right", {10, 0, 0});
    engine::Object* box = Place("Box", {1, 0, 0}, {}, left);
    engine::BoxCollider* c = BoxOn(box);
    Steps(1);
    ASSERT_EQ(Below(-9, 0), "Box");

    // Local placement kept: the box jumps with its new parent.
    box->SetParent(right, false);
    EXPECT_EQ(Below(-9, 0), "none");
    EXPECT_EQ(Below(11, 0), "Box");

    // World placement kept: nothing seems to move, but moving the new parent now moves the box.
    box->SetParent(left, true);
    EXPECT_EQ(Below(11, 0), "Box");
    left->transform()->setLocalPosition({-10, 0, 6});
    EXPECT_EQ(Below(11, 0), "none");
    EXPECT_EQ(Below(11, 6), "Box");

    // Under a kinematic body it becomes part of that body, and leaves it again when taken out.
    engine::Object* carrier = Place("Carrier", {0, 0, -10});
    auto* body = carrier->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    box->SetParent(carrier, false);
    box->transform()->setLocalPosition({1, 0, 0});
    EXPECT_EQ(Below(1, -10), "Box");
    EXPECT_EQ(c->attachedRigidbody(), body);
    carrier->transform()->setLocalPosition({0, 0, -20});
    EXPECT_EQ(Below(1, -20), "Box");
    box->SetParent(nullptr, true);
    EXPECT_EQ(c->attachedRigidbody(), nullptr);
    carrier->transform()->setLocalPosition({0, 0, -30});
    EXPECT_EQ(Below(1, -20), "Box");
    EXPECT_EQ(Below(1, -30), "none");
}

// Levels each one step along their parent's z and a quarter turn about y: the steps run +z, +x,
// -z, -x, ... so the 40th level (index 39) is back at the origin and the 41st one step along +z,
// deeper than any scene goes.
TEST_F(SyncTracking, ColliderDeepInAChainIsPlacedByEveryLevel) {
    engine::Object* above = nullptr;
    std::vector<engine::Object*> levels;
    for (int i = 0; i < 41; ++i) {
        above = Place("Level" + std::to_string(i), {0, 0, 1}, {0, 90, 0}, above);
        levels.push_back(above);
    }
    BoxOn(levels[39])->size = glm::vec3(0.5f);
    BoxOn(levels[40])->size = glm::vec3(0.5f);
    Steps(1);
    EXPECT_EQ(Below(0, 0), "Level39");
    EXPECT_EQ(Below(0, 1), "Level40");
    EXPECT_EQ(Below(1, 0), "none");
    // The top moves: everything below follows.
    levels[0]->transform()->setLocalPosition({5, 0, 1});
    EXPECT_EQ(Below(5, 0), "Level39");
    EXPECT_EQ(Below(5, 1), "Level40");
}

TEST_F(SyncTracking, DisabledColliderIsFoundWhereItIsOnceEnabled) {
    engine::Object* parent = Place("Parent", {0, 0, 0});
    engine::Object* box = Place("Box", {0, 0, 0}, {}, parent);
    engine::BoxCollider* c = BoxOn(box);
    Steps(1);
    ASSERT_EQ(Below(0, 0), "Box");

    // Moved while out of the simulation, by itself and by its parent.
    c->setEnabled(false);
    EXPECT_EQ(Below(0, 0), "none");
    box->transform()->setLocalPosition({3, 0, 0});
    parent->transform()->setLocalPosition({0, 0, 4});
    Steps(1);
    c->setEnabled(true);
    EXPECT_EQ(Below(0, 0), "none");
    EXPECT_EQ(Below(3, 4), "Box");

    // The same through the parent's activation.
    parent->SetActive(false);
    EXPECT_EQ(Below(3, 4), "none");
    parent->transform()->setLocalPosition({0, 0, -4});
    Steps(1);
    parent->SetActive(true);
    EXPECT_EQ(Below(3, 4), "none");
    EXPECT_EQ(Below(3, -4), "Box");
    // And it keeps following its parent afterwards.
    parent->transform()->setLocalPosition({0, 0, 8});
    EXPECT_EQ(Below(3, 8), "Box");
}

}  // namespace
