/*
 * Lets a trigger sphere gather tagged colliders over a few frames and checks the list it hands to
 * the shot that owns it. Target builds the objects, InitChecker starts the gathering for one side,
 * and Frame moves the world on until the fourth update delivers or drops the list. Settings such
 * as the limit go in before InitChecker.
 */
#include <gtest/gtest.h>

#include <memory>

#include "battle/BattleManager.h"
#include "data/ObjectPool.h"
#include "enemies/EnemyController.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "projectiles/Area_Checker_Sphere.h"

namespace {

// The shot that placed the checker and receives its list.
class Receiver : public ProjectileBase, public AreaCheckOwner {};

// One sphere checker of radius 3 at the origin on a kinematic body, an owner, and damageable
// objects made on demand; frames of 1/60 s, one fixed step each.
class CheckerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        BattleManager::ResetStatics();
        owner = world.CreateObject("Owner")->AddComponent<Receiver>();
        engine::Object* o = world.CreateObject("Checker");
        // Kinematic, so gravity does not carry the sphere away from the origin while the frames
        // run.
        o->AddComponent<engine::Rigidbody>()->isKinematic = true;
        auto* sphere = o->AddComponent<engine::SphereCollider>();
        sphere->isTrigger = true;
        checker = o->AddComponent<Area_Checker_Sphere>();
        // Called before the owner and radius are set, so a reset cannot undo them.
        checker->ResetChecker();
        checker->areaCheckObj = owner->gameObject();
        checker->areaCheckRadius = 3;
    }
    // The stage counter is static and would otherwise carry over into the next test.
    void TearDown() override { BattleManager::ResetStatics(); }

    // The tag and collider go on a child part, but the root is returned. Given a parent, the part
    // joins it, `at` is not used and no EnemyController is added.
    engine::Object* Target(const char* tag, glm::vec3 at, engine::Object* parent = nullptr) {
        engine::Object* e = parent;
        if (!e) {
            e = world.CreateObject("Enemy");
            e->transform()->setPosition(at);
            e->AddComponent<EnemyController>()->Hp = 100;
        }
        engine::Object* c = world.CreateObject("Part", e);
        c->setTag(tag);
        c->AddComponent<engine::BoxCollider>();
        return e;
    }
    void Frame() { world.Step(1.0 / 60); }

    engine::World world{std::make_unique<engine::ManualClock>()};
    Receiver* owner = nullptr;
    Area_Checker_Sphere* checker = nullptr;
};

TEST_F(CheckerFixture, HandsOverOnTheFourthFrameUpdate) {
    engine::Object* e = Target("Enemy", {1, 0, 0});
    Target("Enemy", {0, 0, 0}, e);  // a second part of the same enemy
    checker->InitChecker(OwnerType::Hero);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_TRUE(owner->targets.empty());
    EXPECT_TRUE(checker->isCheckerWorking);
    Frame();
    // Two colliders of one enemy give a single entry, the root object, so a blast cannot hit it
    // twice.
    ASSERT_EQ(owner->targets.size(), 1u);
    EXPECT_EQ(owner->targets[0].Get(), e);
    EXPECT_TRUE(owner->isChecked);
    EXPECT_FALSE(checker->isCheckerWorking);
}

TEST_F(CheckerFixture, AStageChangeAbandonsTheList) {
    Target("Enemy", {1, 0, 0});
    checker->InitChecker(OwnerType::Hero);
    Frame();
    BattleManager::ChangeStageTimes(BattleManager::ChangeStageTimes() + 1);
    // Five frames in all, one past the usual hand-over, so an empty list means dropped and not
    // merely late.
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_TRUE(owner->targets.empty());
    EXPECT_FALSE(checker->isCheckerWorking);
}

TEST_F(CheckerFixture, EnemyShotsCollectOneRoadBlockSegmentAndNoEnemies) {
    Target("Enemy", {1, 0, 0});
    engine::Object* block = world.CreateObject("Blocks");
    Target("RoadBlock", {0, 0, 1}, block);
    Target("RoadBlock", {0, 0, -1}, block);
    checker->InitChecker(OwnerType::Enemy);
    for (int i = 0; i < 4; ++i) Frame();
    ASSERT_EQ(owner->targets.size(), 1u);
    // The entry is the tagged segment itself; the parent carries no tag. Enemies, by contrast, are
    // listed by their root.
    EXPECT_TRUE(owner->targets[0]->CompareTag("RoadBlock"));
}

TEST_F(CheckerFixture, CollectsNoMoreThanItsLimit) {
    checker->NumLimit = 2;
    // All three centres lie within the radius of 3, so the limit alone keeps one out. Which one is
    // left open.
    for (float x : {-2.0f, 0.0f, 2.0f}) Target("Enemy", {x, 0, 0});
    checker->InitChecker(OwnerType::Hero);
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(owner->targets.size(), 2u);
}

}  // namespace
