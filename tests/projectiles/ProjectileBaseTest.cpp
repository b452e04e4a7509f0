/*
 * Follows a shot's hit from HitAny through the chosen hit operation to the enemy's hit points and
 * the push on its body. RecordingShot logs each operation and forwards to ProjectileBase, so the
 * tests see both the route and its real effect. FakeContext supplies the attack value, and the
 * enemy, ragdoll and shot live in a world that moves only when stepped. The last two tests step
 * that world to check water entry and removal on a map switch. Several switches are static, so
 * each test has to put them back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DamageFakes.h"
#include "battle/BattleManager.h"
#include "battle/ChangeStageAnimation.h"
#include "battle/ObstacleInfo.h"
#include "battle/RoadBlockGroup.h"
#include "battle/WaterInfo.h"
#include "combat/AttClass.h"
#include "combat/HeroAttInfo.h"
#include "combat/WeaponAttInfo.h"
#include "data/WeaponData.h"
#include "enemies/EnemyController.h"
#include "enemies/RagdollManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "profile/PlayerDataSave.h"
#include "projectiles/HitReaction.h"
#include "projectiles/ProjectileBase.h"

namespace {
using projtest::FakeContext;

// A shot that records which hit operation the dispatch chose, then runs it.
class RecordingShot : public ProjectileBase {
public:
    // Filled in call order. An operation logs itself before forwarding, so a HitEnemy made from
    // inside it comes second, as in {"Drone", "HitEnemy"}.
    std::vector<std::string> calls;
    void HitEnemyWhitoutRagdoll(engine::Object* o, DamageType t, const glm::vec3& p) override {
        calls.push_back("WithoutRagdoll");
        ProjectileBase::HitEnemyWhitoutRagdoll(o, t, p);
    }
    void HitDrone(engine::Object* o, DamageType t, const glm::vec3& p) override {
        calls.push_back("Drone");
        ProjectileBase::HitDrone(o, t, p);
    }
    void HitTank(engine::Object* o, DamageType t, const glm::vec3& p) override {
        calls.push_back("Tank");
        ProjectileBase::HitTank(o, t, p);
    }
    void HitRagdoll(engine::Object* o, DamageType t, const glm::vec3& p, RagdollBodyPart* b,
                    const glm::vec3& d) override {
        calls.push_back("Ragdoll");
        ProjectileBase::HitRagdoll(o, t, p, b, d);
    }
    void HitObstacle(engine::Object* o, DamageType t, const glm::vec3& p) override {
        calls.push_back("Obstacle");
        ProjectileBase::HitObstacle(o, t, p);
    }
    void HitRoadBlock(engine::Object* o, DamageType t) override {
        calls.push_back("RoadBlock");
        ProjectileBase::HitRoadBlock(o, t);
    }
    void HitObstacle_Enemy(engine::Object* o, DamageType t) override {
        calls.push_back("Obstacle_Enemy");
        ProjectileBase::HitObstacle_Enemy(o, t);
    }
    // The base result is returned unchanged, because the push that follows a hit depends on it.
    int HitEnemy(engine::Object* o, DamageType t, const glm::vec3& p) override {
        calls.push_back("HitEnemy");
        return ProjectileBase::HitEnemy(o, t, p);
    }
};

// A headless battlefield: one enemy of 1000 hit points with a ragdoll of two bones, a body collider
// tagged "Enemy" and the shot; damage goes through a fake battle worth 100 per hit.
class DispatchFixture : public ::testing::Test {
protected:
    void SetUp() override {
        BattleManager::ResetStatics();
        // Without this hook the dispatch decides the kind of enemy by itself; only the routing
        // test installs one.
        ProjectileBase::EnemyHitKindOf = nullptr;
        ctx.attack = 100;
        row.m_ID = 7;
        // Enters the push of a hit that does not kill: direction x 10 x 0.2.
        row.m_ForceWhenHit = 10;
        enemyObj = world.CreateObject("Enemy");
        enemyObj->transform()->setPosition({0, 0, 20});
        enemy = enemyObj->AddComponent<EnemyController>();
        enemy->Hp = enemy->Hp_Max = 1000;
        enemy->AimPoint = world.CreateObject("Aim", enemyObj);
        engine::Object* bone0 = world.CreateObject("Bone0", enemyObj);
        body = world.CreateObject("Bone1", enemyObj);
        ragdoll = enemyObj->AddComponent<RagdollManager>();
        // The order matters: a hit that names no body part pushes the bone at index 1.
        ragdoll->bones = {bone0, body};
        for (auto* b : {bone0, body}) {
            auto* part = b->AddComponent<RagdollBodyPart>();
            part->ragdoll = ragdoll;
            part->index = b == bone0 ? 0 : 1;
        }
        // Carries no RagdollBodyPart, so hits on it take the path without a body part. Its tag
        // alone steers the dispatch.
        hitCollider = world.CreateObject("Hit", enemyObj);
        hitCollider->setTag("Enemy");
        shotObj = world.CreateObject("Shot");
        shot = shotObj->AddComponent<RecordingShot>();
        shot->damageContext = &ctx;
        shot->projectileAttInfo.weaponData = &row;
        // With an attack of 100, a rate of 100 makes a hit worth 100. The obstacle rate is the
        // same, so both routes cost the enemy equally.
        shot->projectileAttInfo.ProjectileAttDictionary[WeaponAtt::DamageRate_Light] = 100;
        shot->projectileAttInfo.ProjectileAttDictionary[WeaponAtt::DamageRate_Obstacle] = 100;
    }
    void TearDown() override {
        ProjectileBase::EnemyHitKindOf = nullptr;
        BattleManager::ResetStatics();
    }
    // Sends a hit flying along +z. The direction and hit point are fixed, which keeps the expected
    // forces below constant.
    void Hit(engine::Object* collider) { shot->HitAny(collider->transform(), {0, 0, 1}, {0, 1, 20}); }

    engine::World world{std::make_unique<engine::ManualClock>()};
    FakeContext ctx;
    WeaponData row;
    engine::Object* enemyObj = nullptr;
    EnemyController* enemy = nullptr;
    RagdollManager* ragdoll = nullptr;
    engine::Object* body = nullptr;
    engine::Object* hitCollider = nullptr;
    engine::Object* shotObj = nullptr;
    RecordingShot* shot = nullptr;
};

TEST_F(DispatchFixture, ChoosesTheHitOperationByTagKindAndOwner) {
    struct Route {
        const char* tag;
        ProjectileBase::EnemyHitKind kind;
        OwnerType owner;
        std::vector<std::string> calls;
        double hpAfter;
    };
    using K = ProjectileBase::EnemyHitKind;
    // Static, so that the lambda below can read it without a capture and sees the kind set for
    // each route.
    static K kindNow;
    // The tag is looked at first, and the kind matters only for "Enemy". A hero's shot takes 100
    // through HitEnemy. An enemy's shot on an obstacle skips HitEnemy and takes SelfAttck instead,
    // 1000 - 50 = 950. Road blocks and untagged colliders leave the hit points alone.
    const Route routes[] = {
        {"Enemy", K::Drone, OwnerType::Hero, {"Drone", "HitEnemy"}, 900},
        {"Enemy", K::WithoutRagdoll, OwnerType::Hero, {"WithoutRagdoll", "HitEnemy"}, 900},
        {"Enemy", K::Tank, OwnerType::Hero, {"Tank", "HitEnemy"}, 900},
        {"Enemy", K::Ragdoll, OwnerType::Hero, {"Ragdoll", "HitEnemy"}, 900},
        {"Obstacle", K::Ragdoll, OwnerType::Hero, {"Obstacle", "HitEnemy"}, 900},
        {"Obstacle", K::Ragdoll, OwnerType::Enemy, {"Obstacle_Enemy"}, 950},
        {"RoadBlock", K::Ragdoll, OwnerType::Hero, {"RoadBlock"}, 1000},
        {"Untagged", K::Ragdoll, OwnerType::Hero, {}, 1000},
    };
    ProjectileBase::EnemyHitKindOf = [](const engine::Object*) { return kindNow; };
    for (const Route& r : routes) {
        // Restored for each route, so that hpAfter shows the cost of a single hit.
        enemy->Hp = 1000;
        shot->calls.clear();
        shot->ownerType = r.owner;
        shot->SelfAttck = 50;
        kindNow = r.kind;
        hitCollider->setTag(r.tag);
        Hit(hitCollider);
        EXPECT_EQ(shot->calls, r.calls) << r.tag << " " << int(r.kind);
        EXPECT_EQ(enemy->Hp, r.hpAfter) << r.tag << " " << int(r.kind);
    }
}

TEST_F(DispatchFixture, RagdollEnemiesBeyondDepth39TakeNoHit) {
    // The limit is inclusive: at z 39 the hit still lands, at 39.01 it does not.
    for (auto [z, hp] : {std::pair{39.0f, 900.0}, std::pair{39.01f, 1000.0}}) {
        enemy->Hp = 1000;
        // Hit keeps passing a hit point at z 20, so the limit goes by where the enemy stands, not
        // by the point struck.
        enemyObj->transform()->setPosition({0, 0, z});
        Hit(hitCollider);
        EXPECT_EQ(enemy->Hp, hp) << z;
    }
}

TEST_F(DispatchFixture, HitsWithoutABodyPartPushTheSecondBone) {
    Hit(hitCollider);
    // The fixture adds no HitReaction; the hit itself puts one on the enemy.
    auto* reaction = enemyObj->GetComponent<HitReaction>();
    ASSERT_NE(reaction, nullptr);
    EXPECT_EQ(reaction->lastPart.Get(), body);
    // Result 1, factor 1 (no table row): (D x 10 x 0.2 + up) x 0.2 = (0, 0.2, 0.4).
    EXPECT_NEAR(reaction->lastForce.y, 0.2f, 1e-6);
    EXPECT_NEAR(reaction->lastForce.z, 0.4f, 1e-6);
}

// A survivor gets a hit reaction, unless low mode is on. A kill turns the enemy into a ragdoll
// even in low mode, with a stronger push: (0, 2, 2) x 0.4 = (0, 0.8, 0.8).
TEST_F(DispatchFixture, PushByResult) {
    struct Push {
        double hp;
        bool lowMode;
        int reactions;
        bool ragdolled;
        glm::vec3 force;
    };
    // Kill: factor 2: (D x 2 + up x 2) x 0.4 = (0, 0.8, 0.8); overall force half of it.
    for (Push p : {Push{1000, false, 1, false, {0, 0.2f, 0.4f}}, Push{1000, true, 0, false, {}},
                   Push{50, true, 0, true, {0, 0.8f, 0.8f}}}) {
        // Builds a new enemy and shot for each case, since a reaction or ragdoll left by the last
        // one would spoil the counts. SetUp also points the fixture's members at the new objects.
        DispatchFixture::TearDown();
        DispatchFixture::SetUp();
        PlayerDataSave::Save = std::make_unique<PlayerDataSave::SaveData>();
        PlayerDataSave::Save->EnableLowMode = p.lowMode;
        // 50 is less than the 100 a hit takes, so that case is the kill; 1000 survives.
        enemy->Hp = p.hp;
        Hit(hitCollider);
        auto* reaction = enemyObj->GetComponent<HitReaction>();
        // A missing component counts as zero reactions, which is how an enemy that was never
        // pushed looks.
        EXPECT_EQ(reaction ? reaction->reactions : 0, p.reactions);
        EXPECT_EQ(ragdoll->IsRagdolled(), p.ragdolled);
        if (p.ragdolled) {
            EXPECT_NEAR(ragdoll->lastHitForce.y, p.force.y, 1e-6);
            EXPECT_NEAR(ragdoll->lastHitForce.z, p.force.z, 1e-6);
            // The overall force is half the force of the hit: 0.8 x 0.5 = 0.4 along z.
            EXPECT_NEAR(ragdoll->lastOverallForce.z, p.force.z * 0.5f, 1e-6);
        }
        // The save is static and would carry the low mode setting into later tests.
        PlayerDataSave::Save.reset();
    }
}

TEST_F(DispatchFixture, FixedStepEntersWaterOnceAndDrags) {
    auto* rb = shotObj->AddComponent<engine::Rigidbody>();
    // Gravity would add to the falling speed and shift the expected value.
    rb->useGravity = false;
    shotObj->AddComponent<engine::SphereCollider>();
    // Starting at the water level and moving down, the shot is in the water within the first step.
    shotObj->transform()->setPosition({0, WaterInfo::WaterY, 0});
    rb->setVelocity({0, -10, 0});
    world.Step(0.02);
    EXPECT_TRUE(shot->FallInWaterFlag);
    // The stored velocity is a tenth of the speed at entry: -10 becomes -1.
    EXPECT_NEAR(shot->FallInWaterVelocity.y, -1.0f, 1e-4);
}

TEST_F(DispatchFixture, MapSwitchRemovesShotsWithoutAnObstacleMarker) {
    // One static flag reaches both shots in the world, so the ObstacleInfo on the second is what
    // tells them apart.
    ChangeStageAnimation::MapSwitchFlag = true;
    engine::Object* marked = world.CreateObject("Marked");
    auto* keep = marked->AddComponent<RecordingShot>();
    marked->AddComponent<ObstacleInfo>();
    world.Step(0.02);
    EXPECT_TRUE(shot->isHide);
    EXPECT_FALSE(keep->isHide);
    // Put back by hand, since a flag left on would hide the shots of any later test that steps a
    // world.
    ChangeStageAnimation::MapSwitchFlag = false;
}

}  // namespace
