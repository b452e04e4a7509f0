// The stand-alone shooter's physical bullet: its start velocity, the freeze where straight
// flight would have brought it, the end of its life, the ragdoll pushes and sticking at enemies.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BulletBehaviorTestAccess.h"
#include "SettingLogTestAccess.h"
#include "data/EnemyData.h"
#include "enemies/EnemyController.h"
#include "enemies/RagdollManager.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "projectiles/BulletBehavior.h"
#include "projectiles/HitReaction.h"

namespace {

constexpr double kFrame = 1.0 / 64;

class BulletBehaviorTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Random::InitState(11);
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        SettingLogTestAccess::SetListener([this](bool, std::string_view line) { log.emplace_back(line); });
    }
    void TearDown() override {
        SettingLogTestAccess::SetListener(nullptr);
        world.reset();
    }
    // A bullet as the shooter makes one: written before its first frame.
    BulletBehavior* Make(glm::vec3 at, bool body = true) {
        engine::Object* o = world->CreateObject("Bullet");
        o->transform()->setPosition(at);
        if (body) {
            auto* rb = o->AddComponent<engine::Rigidbody>();
            rb->useGravity = false;
            rb->mass = 2;
        }
        o->AddComponent<engine::BoxCollider>()->size = {0.1f, 0.1f, 0.3f};
        auto* b = o->AddComponent<BulletBehavior>();
        b->initialSpeed = 50;
        b->scatteringAngle = 0;
        b->scatteringYCoe = 0.4f;
        b->gaussianDistribution = false;
        return b;
    }
    void Run(double seconds) {
        const int frames = int(seconds / kFrame + 0.5);
        for (int i = 0; i < frames; ++i) world->Step(kFrame);
    }
    std::unique_ptr<engine::World> world;
    std::vector<std::string> log;
};

// Velocity = (aim tilt x shooter's turn) applied to (volley turn applied to forward) x speed.
TEST_F(BulletBehaviorTest, TheStartVelocityTurnsByTheVolleyTheShooterAndTheTilt) {
    struct Case {
        float volleyYaw, playerYaw, tilt;
        glm::vec3 velocity;
    };
    for (const Case& c : {Case{0, 0, 0, {0, 0, 50}}, Case{90, 0, 0, {50, 0, 0}}, Case{0, 90, 0, {50, 0, 0}},
                          Case{0, 0, 10, {0, 8.68241f, 49.24039f}}, Case{-90, 90, 0, {0, 0, 50}}}) {
        BulletBehavior* b = Make({0, 0, 0});
        b->volleyOffset = glm::angleAxis(glm::radians(c.volleyYaw), glm::vec3(0, 1, 0));
        b->playerDir = glm::angleAxis(glm::radians(c.playerYaw), glm::vec3(0, 1, 0));
        b->aimingHighAngle = c.tilt;
        world->Step(kFrame);
        EXPECT_NEAR(glm::distance(b->bulletInitialVelocity, c.velocity), 0, 1e-3)
            << c.volleyYaw << " " << c.playerYaw << " " << c.tilt;
        world->DestroyImmediate(b->gameObject());
    }
}

TEST_F(BulletBehaviorTest, TheDeflectionStaysWithinTheScatterAngle) {
    for (bool gaussian : {false, true})
        for (int i = 0; i < 40; ++i) {
            BulletBehavior* b = Make({0, 0, 0});
            b->scatteringAngle = 8;
            b->scatteringYCoe = 1;
            b->gaussianDistribution = gaussian;
            world->Step(kFrame);
            const float angle = glm::degrees(std::acos(glm::normalize(b->initialVelocity).z));
            EXPECT_LE(angle, 8.001f) << gaussian;
            world->DestroyImmediate(b->gameObject());
        }
}

// It flies 0.1 s, jumps to the point 0.1 s of straight flight from its start and stays there,
// still and without collisions, until it is destroyed at 2 s.
TEST_F(BulletBehaviorTest, ItFreezesWhereStraightFlightWouldHaveBroughtItAndGoesAtTheEndOfItsLife) {
    BulletBehavior* b = Make({1, 2, 3});
    engine::Handle<engine::Object> obj = b->gameObject();
    auto* rb = obj->GetComponent<engine::Rigidbody>();
    Run(0.0625);
    EXPECT_FALSE(b->isSelfDestroyed);
    EXPECT_GT(obj->transform()->position().z, 3);
    rb->setVelocity({0, 30, 50});  // a knock on the way is undone by the freeze
    Run(0.0625);
    ASSERT_TRUE(b->isSelfDestroyed);
    EXPECT_NEAR(glm::distance(obj->transform()->position(), glm::vec3(1, 2, 8)), 0, 1e-4);
    EXPECT_TRUE(rb->isKinematic);
    EXPECT_EQ(rb->collisionDetectionMode, engine::CollisionDetectionMode::ContinuousSpeculative);
    EXPECT_NEAR(glm::length(rb->velocity()), 0, 1e-6);
    EXPECT_FALSE(obj->GetComponent<engine::BoxCollider>()->enabled());
    Run(1.5);
    ASSERT_TRUE(obj);
    EXPECT_NEAR(glm::distance(obj->transform()->position(), glm::vec3(1, 2, 8)), 0, 1e-4);
    Run(0.5);
    EXPECT_FALSE(obj);  // gone once 2 s have passed
}

TEST_F(BulletBehaviorTest, ABulletWithoutARigidBodySaysSoAndStillEnds) {
    BulletBehavior* b = Make({0, 0, 0}, false);
    engine::Handle<engine::Object> obj = b->gameObject();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("rigid body"), std::string::npos);
    EXPECT_NE(log[0].find("Bullet"), std::string::npos);
    Run(2.1);
    EXPECT_FALSE(obj);
}

// A ragdoll part is pushed with (initialVelocity x 0.3 x the enemy's ragdoll factor + (0, 0.1, 0))
// x the bullet's mass, at most once per hit interval; the first enemy contact stops the bullet.
TEST_F(BulletBehaviorTest, RagdollPartsArePushedAtMostOncePerIntervalAndEnemiesStopIt) {
    engine::Object* body = world->CreateObject("Body");
    auto* ragdoll = body->AddComponent<RagdollManager>();
    std::vector<engine::BoxCollider*> parts;
    for (int i = 0; i < 2; ++i) {
        engine::Object* p = world->CreateObject("Part", body);
        auto* part = p->AddComponent<RagdollBodyPart>();
        part->index = i;
        part->ragdoll = ragdoll;
        parts.push_back(p->AddComponent<engine::BoxCollider>());
    }
    BulletBehavior* b = Make({0, 0, 0});
    world->Step(kFrame);
    ASSERT_NEAR(glm::distance(b->initialVelocity, glm::vec3(0, 0, 50)), 0, 1e-4);
    engine::Collision first;
    first.collider = parts[0];
    BulletBehaviorTestAccess::Collide(*b, first);  // hitTimer starts at the interval: a push
    auto* reaction = body->GetComponent<HitReaction>();
    ASSERT_NE(reaction, nullptr);
    EXPECT_EQ(reaction->reactions, 1);
    EXPECT_NEAR(glm::distance(reaction->lastForce, glm::vec3(0, 0.2f, 30)), 0, 1e-4);  // (0, 0.1, 15) x 2
    engine::Collision second;
    second.collider = parts[1];
    BulletBehaviorTestAccess::Collide(*b, second);  // within the interval: none
    EXPECT_EQ(reaction->reactions, 1);
    EXPECT_FALSE(b->isSelfDestroyed);

    parts[1]->gameObject()->setTag("Enemy");
    b->bulletImpactPrefab = "WeaponPrefab/HitEffect/NoSuchImpact";
    engine::Collision enemy;
    enemy.collider = parts[1];
    enemy.contacts.push_back({{0, 0, 1}, {0, 0, -1}, 0, nullptr, parts[1]});
    BulletBehaviorTestAccess::Collide(*b, enemy);
    auto* rb = b->gameObject()->GetComponent<engine::Rigidbody>();
    EXPECT_TRUE(rb->isKinematic);
    EXPECT_NEAR(glm::length(rb->velocity()), 0, 1e-6);
    EXPECT_FALSE(b->gameObject()->GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_FALSE(b->bulletImpact);  // a missing effect template is skipped
}

// An enemy that owns the ragdoll scales the push by its ragdoll factor: (0, 0, 15) x 2 + (0, 0.1, 0),
// times the mass 2.
TEST_F(BulletBehaviorTest, TheOwningEnemysRagdollFactorScalesThePush) {
    engine::Object* body = world->CreateObject("Body");
    auto* ragdoll = body->AddComponent<RagdollManager>();
    EnemyData row;
    row.m_RagdollFix = 2;
    body->AddComponent<EnemyController>()->EnemyTableData = &row;
    engine::Object* p = world->CreateObject("Part", body);
    auto* part = p->AddComponent<RagdollBodyPart>();
    part->ragdoll = ragdoll;
    engine::Collision hit;
    hit.collider = p->AddComponent<engine::BoxCollider>();
    BulletBehavior* b = Make({0, 0, 0});
    world->Step(kFrame);
    BulletBehaviorTestAccess::Collide(*b, hit);
    auto* reaction = body->GetComponent<HitReaction>();
    ASSERT_NE(reaction, nullptr);
    EXPECT_NEAR(glm::distance(reaction->lastForce, glm::vec3(0, 0.2f, 60)), 0, 1e-4);
    EXPECT_EQ(reaction->lastPart.Get(), p);
}

}  // namespace
