// The energy ball turns its yaw towards its enemy a little more each fixed step, slows while it has
// to turn, drifts to the target's height and bursts on the first valid object entering its trigger.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DamageFakes.h"
#include "battle/BattleManager.h"
#include "battle/RoadBlockGroup.h"
#include "enemies/EnemyController.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "projectiles/Bullet_MinigunEnegy.h"

namespace {
using projtest::FakeContext;

class OpenBall : public Bullet_MinigunEnegy {
public:
    using Bullet_MinigunEnegy::OnTriggerEnter;
};

// A ball at (0, 1, 0) facing +z with a bearing child, on a body without gravity; steps of 0.02 s.
class BallFixture : public ::testing::Test {
protected:
    void SetUp() override {
        BattleManager::ResetStatics();
        ProjectileBase::EnemyHitKindOf = nullptr;
        ctx.attack = 100;
        ctx.block.reset();
        engine::Object* o = world.CreateObject("Ball");
        o->transform()->setPosition({0, 1, 0});
        o->AddComponent<engine::Rigidbody>()->useGravity = false;
        o->AddComponent<engine::BoxCollider>()->isTrigger = true;
        ball = o->AddComponent<OpenBall>();
        ball->TargetDir = world.CreateObject("TargetDir", o);
        ball->damageContext = &ctx;
        ball->projectileAttInfo.ProjectileAttDictionary[WeaponAtt::DamageRate_Light] = 100;
        ball->ResetProjectile();
        ball->initialVelocity = {0, 0, 10};
        body()->setVelocity({0, 0, 10});
    }
    void TearDown() override { BattleManager::ResetStatics(); }
    engine::Rigidbody* body() const { return ball->gameObject()->GetComponent<engine::Rigidbody>(); }
    float Yaw() const { return ball->transform()->eulerAngles().y; }
    EnemyController* Enemy(glm::vec3 at, const char* tag = "Enemy") {
        engine::Object* e = world.CreateObject("Enemy");
        e->setTag(tag);
        e->transform()->setPosition(at);
        auto* c = e->AddComponent<EnemyController>();
        c->Hp = c->Hp_Max = 1000;
        return c;
    }
    engine::Collider* Part(EnemyController* e, const char* tag = "Enemy") {
        engine::Object* p = world.CreateObject("Part", e->gameObject());
        p->setTag(tag);
        return p->AddComponent<engine::BoxCollider>();
    }

    engine::World world{std::make_unique<engine::ManualClock>()};
    FakeContext ctx;
    OpenBall* ball = nullptr;
};

// With RotateSpeed 1 the first step turns 0.02 x 1.02^2 degrees and keeps the velocity (no last
// position yet); the second turns 0.02 x 1.04^2 more.
TEST_F(BallFixture, TheTurnGrowsWithTheSquareOfTheHomingTime) {
    ball->EnemyTarget = Enemy({10, 1, 0});  // due +x: yaw 90
    ball->ExplosiveStatusUpdate(0.02f);
    EXPECT_NEAR(Yaw(), 0.02 * 1.02 * 1.02, 1e-4);
    EXPECT_EQ(body()->velocity(), glm::vec3(0, 0, 10));
    ball->ExplosiveStatusUpdate(0.02f);
    EXPECT_NEAR(Yaw(), 0.02 * 1.02 * 1.02 + 0.02 * 1.04 * 1.04, 1e-4);
    EXPECT_NEAR(ball->rotateTime, 0.04f, 1e-6);
}

// Straight behind, it turns towards smaller yaw and flies at a fifth of its launch speed.
TEST_F(BallFixture, ATargetBehindTurnsItDownAtAFifthOfItsSpeed) {
    ball->EnemyTarget = Enemy({0, 1, -10});  // yaw 180
    ball->ExplosiveStatusUpdate(0.02f);
    EXPECT_NEAR(Yaw(), 360 - 0.02 * 1.02 * 1.02, 1e-3);
    ball->transform()->setPosition({0, 1, 0.2f});  // it moved on
    ball->ExplosiveStatusUpdate(0.02f);
    EXPECT_LT(Yaw(), 360 - 0.04);
    EXPECT_NEAR(glm::length(body()->velocity()), 2, 0.01);
}

// The height moves towards the last target height by at most 0.5 a second and never passes it,
// also once there is no target to home on.
TEST_F(BallFixture, TheHeightDriftsToTheLastTargetHeight) {
    struct Case {
        float seconds, y;
    };
    for (const Case& c : {Case{1, 1.5f}, Case{2, 2}, Case{5, 3}}) {
        ball->transform()->setPosition({0, 1, 0});
        ball->TargetVector3 = {5, 3, 5};
        for (int i = 0; i < int(c.seconds / 0.02f + 0.5f); ++i) ball->ExplosiveStatusUpdate(0.02f);
        EXPECT_NEAR(ball->transform()->position().y, c.y, 1e-4) << c.seconds;
        EXPECT_FALSE(ball->isHide);
    }
}

// The first valid entry arms it with that one target; later entries change nothing. Enemy shots
// ignore enemies; a dead enemy arms it with nothing to hit.
TEST_F(BallFixture, TheFirstValidEntryIsItsOneTarget) {
    struct Case {
        const char* what;
        OwnerType owner;
        const char* tag;
        bool dead;
        bool armed;
        bool listed;
    };
    const Case cases[] = {
        {"hero on an enemy", OwnerType::Hero, "Enemy", false, true, true},
        {"hero on a dead enemy", OwnerType::Hero, "Enemy", true, true, false},
        {"hero on something untagged", OwnerType::Hero, "Untagged", false, false, false},
        {"enemy shot on an enemy", OwnerType::Enemy, "Enemy", false, false, false},
        {"enemy shot on a road block", OwnerType::Enemy, "RoadBlock", false, true, true},
    };
    for (const Case& c : cases) {
        ball->ResetProjectile();
        ball->ownerType = c.owner;
        engine::Collider* entered;
        engine::Object* expected;
        if (std::string(c.tag) == "RoadBlock") {
            engine::Object* seg = world.CreateObject("Segment");
            seg->setTag("RoadBlock");
            entered = seg->AddComponent<engine::BoxCollider>();
            expected = seg;
        } else {
            EnemyController* e = Enemy({0, 0, 5}, c.tag);
            if (c.dead) e->Hp = 0;
            entered = Part(e, c.tag);
            expected = e->gameObject();
        }
        ball->OnTriggerEnter(entered);
        EXPECT_EQ(ball->isFuzeActive, c.armed) << c.what;
        ASSERT_EQ(ball->targets.size(), c.listed ? 1u : 0u) << c.what;
        if (c.listed) {
            EXPECT_EQ(ball->targets[0].Get(), expected) << c.what;
        }
        if (c.armed) {
            ball->OnTriggerEnter(Part(Enemy({1, 0, 5}), "Enemy"));
            EXPECT_EQ(ball->targets.size(), c.listed ? 1u : 0u) << c.what;
        }
    }
}

// Unarmed, a hero's ball is hidden outside |x| <= 20, |z| <= 45; an enemy's ball arms on reaching
// the first road-block anchor's z + 1 and bursts at once (no fuze), hidden 0.5 s later.
TEST_F(BallFixture, LeavesTheBoxOrArmsAtTheRoadBlocks) {
    ball->transform()->setPosition({20.5f, 1, 0});
    ball->ExplosiveStatusUpdate(0.02f);
    EXPECT_TRUE(ball->isHide);

    RoadBlockGroup* group = world.CreateObject("RoadBlocks")->AddComponent<RoadBlockGroup>();
    engine::Object* anchor = world.CreateObject("Anchor");
    anchor->transform()->setPosition({0, 0, 2});
    group->RoadPosObj = {anchor};
    ball->gameObject()->SetActive(true);
    ball->ResetProjectile();
    ball->ownerType = OwnerType::Enemy;
    ball->transform()->setPosition({0, 1, 3.5f});
    ball->ExplosiveStatusUpdate(0.02f);
    EXPECT_FALSE(ball->isFuzeActive);
    ball->transform()->setPosition({0, 1, 3});
    ball->ExplosiveStatusUpdate(0.02f);
    EXPECT_TRUE(ball->isDetonated);
    EXPECT_TRUE(ball->isChecked);
    for (int i = 0; i < 20; ++i) ball->ExplosiveStatusUpdate(0.02f);  // 0.42 s
    EXPECT_FALSE(ball->isHide);
    for (int i = 0; i < 10; ++i) ball->ExplosiveStatusUpdate(0.02f);  // 0.62 s
    EXPECT_TRUE(ball->isHide);
}

}  // namespace
