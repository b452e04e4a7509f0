// The explosive kinds in flight on their shipped templates: the launched grenade's flat flight,
// contacts and bounces and its loop sound, the acid charge that sticks, the rocket's speed-up and
// arming, the brick's head check, and the bursts their creators arm at once.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "ExplosiveFixture.h"
#include "battle/RoadBlockGroup.h"
#include "data/SoundFrontSeam.h"
#include "enemies/RagdollManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "projectiles/Area_Checker_Sphere.h"
#include "projectiles/Brick.h"
#include "projectiles/Explosive_Flame.h"
#include "projectiles/Explosive_LaunchedGrenade.h"
#include "projectiles/Explosive_LiquidAcid.h"
#include "projectiles/Explosive_Minigun.h"
#include "projectiles/Explosive_Rocket.h"

namespace {
using explosivetest::ExplosiveFixture;
using explosivetest::kStep;

constexpr const char* kLaunched = "WeaponPrefab/Projectile/explosive_LaunchedGrenade";

class KindFlight : public ExplosiveFixture {
protected:
    Explosive_LaunchedGrenade* Grenade(glm::vec3 at, float fuze, OwnerType owner = OwnerType::Hero,
                                       glm::vec3 velocity = {0, 0, 10}) {
        return static_cast<Explosive_LaunchedGrenade*>(Launch(kLaunched, at, fuze, 5, owner, velocity));
    }
    engine::Object* Thing(const char* name, const char* tag, glm::vec3 at, int layer = 0) {
        engine::Object* o = world.CreateObject(name);
        if (tag) o->setTag(tag);
        o->setLayer(layer);
        o->transform()->setPosition(at);
        o->AddComponent<engine::BoxCollider>();
        return o;
    }
    static int Played(const std::string& name) {
        int n = 0;
        for (const auto& r : GlobalTestAccess::SoundRequests())
            n += r.operation == "PlaySFX" && r.name == name;
        return n;
    }
};

// Flat for straightFlightDistance (1 here, at 20 units a second: past it on the fourth step), then
// gravity takes it.
TEST_F(KindFlight, TheLaunchedGrenadeFliesFlatThenFalls) {
    Explosive_LaunchedGrenade* g = Grenade({0, 3, 0}, 5, OwnerType::Hero, {0, 0, 20});
    g->straightFlightDistance = 1;
    EXPECT_EQ(g->initialPos, glm::vec3(0, 3, 0));
    Steps(2);
    EXPECT_FALSE(g->isFalling);
    EXPECT_FALSE(g->rb->useGravity);
    EXPECT_FLOAT_EQ(g->transform()->position().y, 3);
    Steps(3);
    EXPECT_TRUE(g->isFalling);
    EXPECT_TRUE(g->rb->useGravity);
}

// On the ground layer it hops: the last direction reflected, turned at most 2.5 degrees about
// up, at 0.7 of the last speed (times 0.95 to 1.05 on the first contact), plus one unit up; from
// the third counted contact it slides flat with its spin damped. The count stops at four.
TEST_F(KindFlight, TheLaunchedGrenadeHopsOnTheGroundAndIsDampedFromItsThirdContact) {
    row.m_OtherSfx2 = "Bounce_Grenade";
    Explosive_LaunchedGrenade* g = Grenade({0, 0.2f, 5}, 5);
    engine::Object* ground = Thing("Ground", nullptr, {0, -0.5f, 0}, Explosive_LaunchedGrenade::GroundLayer);
    g->lastDir = glm::vec3(0, -0.6f, 0.8f);
    g->lastSpeed = 5;
    g->OnCollisionEnter(Contact(ground, {0, 1, 0}));
    EXPECT_EQ(g->_bounceTimes, 1);
    EXPECT_TRUE(g->isFuzeActive);
    EXPECT_FALSE(g->rb->isKinematic);
    const glm::vec3 v = g->rb->velocity();
    const float k = (v.y - 1) / 2.1f;  // 5 x 0.7 x 0.6 up, before the unit added
    EXPECT_GE(k, 0.95f);
    EXPECT_LE(k, 1.05f);
    EXPECT_NEAR(std::hypot(v.x, v.z), 2.8f * k, 1e-4);
    EXPECT_LE(std::abs(std::atan2(v.x, v.z)), glm::radians(2.5f) + 1e-6f);
    EXPECT_EQ(g->rb->angularVelocity(), glm::vec3(3, 0, 0));
    EXPECT_EQ(Played("Bounce_Grenade"), 1);

    g->OnCollisionEnter(Contact(ground, {0, 1, 0}));
    EXPECT_GT(g->rb->velocity().y, 0);
    g->OnCollisionEnter(Contact(ground, {0, 1, 0}));
    EXPECT_EQ(g->_bounceTimes, 3);
    EXPECT_EQ(g->rb->velocity().y, 0);
    EXPECT_EQ(g->rb->angularVelocity(), glm::vec3(0.0f));
    EXPECT_EQ(g->rb->angularDrag, 200);
    for (int i = 0; i < 3; ++i) g->OnCollisionEnter(Contact(ground, {0, 1, 0}));
    EXPECT_EQ(g->_bounceTimes, 4);
    EXPECT_EQ(Played("Bounce_Grenade"), 6);
    row.m_OtherSfx2 = "null";
    g->OnCollisionEnter(Contact(ground, {0, 1, 0}));
    EXPECT_EQ(Played("Bounce_Grenade"), 6);
    g->ResetProjectile();
    EXPECT_EQ(g->_bounceTimes, 0);
    EXPECT_EQ(g->rb->angularDrag, 0);
}

// What a contact off the ground does, by what it touched and who fired.
TEST_F(KindFlight, TheLaunchedGrenadesContactsOffTheGround) {
    struct Case {
        const char* name;
        const char* tag;
        OwnerType owner;
        float fuze;
        bool stopped;
        bool detonated;  // within the contact
        bool falling;
    };
    for (Case c : {Case{"EnemyShotOnTheRoadBlock", "RoadBlock", OwnerType::Enemy, 0.5f, false, false, false},
                   Case{"HeroShotOnTheRoadBlock", "RoadBlock", OwnerType::Hero, 0.5f, false, false, true},
                   Case{"OnAnEnemy", "Enemy", OwnerType::Hero, 0.5f, true, true, false},
                   Case{"OnAnObstacle", "Obstacle", OwnerType::AutoWeapon, 0.5f, true, true, false},
                   Case{"OnAWallWithAFuze", nullptr, OwnerType::Hero, 0.5f, false, false, true},
                   Case{"OnAWallWithoutAFuze", nullptr, OwnerType::Hero, 0, true, true, true}}) {
        Explosive_LaunchedGrenade* g = Grenade({0, 3, 5}, c.fuze, c.owner);
        g->lastDir = {0, 0, 1};
        g->lastSpeed = 10;
        engine::Object* thing = Thing("Thing", c.tag, {0, 3, 6});
        g->OnCollisionEnter(Contact(thing, {0, 0, -1}));
        EXPECT_TRUE(g->isFuzeActive) << c.name;
        EXPECT_EQ(g->rb->isKinematic, c.stopped) << c.name;
        EXPECT_EQ(g->isDetonated, c.detonated) << c.name;
        EXPECT_EQ(g->isFalling, c.falling) << c.name;
        const bool keepsFuze = !c.tag || (c.owner == OwnerType::Hero && std::string(c.tag) == "RoadBlock");
        EXPECT_EQ(g->fuzeTime, keepsFuze ? c.fuze : 0) << c.name;
        if (std::string(c.name) == "EnemyShotOnTheRoadBlock") {
            Steps(1);
            EXPECT_TRUE(g->isDetonated) << c.name;
        }
        g->HideProjectile();
        thing->SetActive(false);
    }
}

// The flare gun's row 10 sets a grenade that meets an enemy back onto its launch line, half a unit
// in front of the enemy.
TEST_F(KindFlight, ARow10GrenadeMeetingAnEnemyMovesToTheLaunchLine) {
    row.m_ID = 10;
    Explosive_LaunchedGrenade* g = Grenade({1, 3, 5}, 0.5f);
    g->transform()->setPosition({1.4f, 2.2f, 11.8f});
    engine::Object* enemy = Thing("Enemy", "Enemy", {2, 0, 12});
    g->OnCollisionEnter(Contact(enemy, {0, 0, -1}));
    EXPECT_EQ(g->transform()->position(), glm::vec3(1, 3, 11.5f));
    EXPECT_TRUE(g->isDetonated);
}

// The looped flight sound starts at set-up and stops whenever the grenade is switched off, here
// going back to the pool without a blast; a row without one starts none.
TEST_F(KindFlight, TheGrenadesLoopSoundStopsWhenItIsSwitchedOff) {
    engine::Object* speaker = world.CreateObject("Speaker");
    auto* source = speaker->AddComponent<engine::AudioSource>();
    std::vector<std::string> loops;
    int stopped = 0;
    SoundFrontSeam::PlaySFX = [&](const std::string& name, bool, bool loop, float) {
        if (loop) loops.push_back(name);
        return SoundFrontSeam::Source(source);
    };
    SoundFrontSeam::StopSFXBySource = [&](SoundFrontSeam::Source s) { stopped += s.Get() == source; };
    row.m_OtherSfx3 = "Grenade_Loop";
    Explosive_LaunchedGrenade* g = Grenade({0, 3, 5}, 5);
    EXPECT_EQ(loops, std::vector<std::string>{"Grenade_Loop"});
    EXPECT_EQ(g->LoopSfxAudioSource.Get(), source);
    g->HideProjectile();
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(g->LoopSfxAudioSource);

    row.m_OtherSfx3 = "null";
    Explosive_LaunchedGrenade* quiet = Grenade({0, 3, 5}, 5);
    EXPECT_EQ(loops.size(), 1u);
    quiet->HideProjectile();
    EXPECT_EQ(stopped, 1);
    SoundFrontSeam::ResetStatics();
}

// The acid charge sticks at its first contact and bursts on the next step; later contacts change
// nothing. Armed by its creator it faces forward.
TEST_F(KindFlight, TheAcidChargeSticksAtItsFirstContactOrWhereItsCreatorArmsIt) {
    auto* acid = static_cast<Explosive_LiquidAcid*>(Launch("WeaponPrefab/Projectile/explosive_LiquidAcid",
                                                           {0, 3, 5}, 0.7f, 4, OwnerType::Hero, {0, 0, 8}));
    engine::Object* first = Thing("First", nullptr, {0, 3, 6});
    engine::Object* second = Thing("Second", "Enemy", {0, 3, 6});
    acid->OnCollisionEnter(Contact(first, {0, 0, -1}));
    acid->OnCollisionEnter(Contact(second, {1, 0, 0}));
    EXPECT_EQ(acid->colObj.Get(), first);
    EXPECT_EQ(acid->fuzeTime, 0);
    EXPECT_TRUE(acid->rb->isKinematic);
    EXPECT_TRUE(acid->col->isTrigger);
    EXPECT_NEAR((acid->HitPosNormal * glm::vec3(0, 1, 0)).z, -1, 1e-5);
    EXPECT_FALSE(acid->isDetonated);
    Steps(1);
    EXPECT_TRUE(acid->isDetonated);
    acid->HideProjectile();

    auto* burst = static_cast<Explosive_LiquidAcid*>(
        Launch("WeaponPrefab/Projectile/explosive_LiquidAcidByHarpoon", {0, 3, 5}, 0.7f, 4));
    burst->ForceActive(second);
    EXPECT_TRUE(burst->isFuzeActive);
    EXPECT_EQ(burst->colObj.Get(), second);
    EXPECT_EQ(burst->fuzeTime, 0);
    EXPECT_TRUE(burst->rb->isKinematic);
    EXPECT_NEAR((burst->HitPosNormal * glm::vec3(0, 1, 0)).z, 1, 1e-5);
    Steps(1);
    EXPECT_TRUE(burst->isDetonated);
}

// The flame burst and the minigun shell are armed by their creators, in either order around the
// set-up, and burst on their first step.
TEST_F(KindFlight, ForcedBurstsGoOffOnTheirFirstStep) {
    auto* flame =
        static_cast<Explosive_Flame*>(Launch("WeaponPrefab/Projectile/flame_Explosive", {0, 3, 5}, 0, 3));
    flame->ForceActive();
    engine::Object* o = ObjectPool::LoadFromResources("WeaponPrefab/Projectile/explosive_Minigun", true);
    auto* shell = o->GetComponent<Explosive_Minigun>();
    o->transform()->setPosition({0, 3, 8});
    shell->damageContext = &ctx;
    shell->ResetProjectile();
    shell->fuzeTime = 0.4f;
    shell->radiusOfBlast = 1.5f;
    shell->ForceActive();
    shell->ProjectileInitialize(*set, 100, 0, 0);
    EXPECT_EQ(shell->fuzeTime, 0);
    Steps(1);
    EXPECT_TRUE(flame->isDetonated);
    EXPECT_TRUE(shell->isDetonated);
}

// The rocket speeds up by accRate x BornTime^1.7 along its flight while slower than SpeedMax
// (after one step of 1/64 s from 10 with accRate 1: 10 + 0.000850), never brakes, and spins its
// body 0.3 degrees per unit of speed each step.
TEST_F(KindFlight, TheRocketSpeedsUpToSpeedMaxAndSpins) {
    struct Case {
        float speed;
        float after;
    };
    for (Case c : {Case{10, 10.000850f}, Case{30, 30}, Case{35, 35}}) {
        auto* r = static_cast<Explosive_Rocket*>(Launch("WeaponPrefab/Projectile/explosive_Rocket", {0, 3, 5},
                                                        0.2f, 5, OwnerType::Hero, {0, 0, c.speed}));
        r->accRate = 1;
        const glm::quat before = r->expObj->transform()->localRotation();
        Steps(1);
        EXPECT_FLOAT_EQ(r->BornTime, kStep);
        EXPECT_NEAR(r->rb->velocity().z, c.after, 2e-5) << c.speed;
        EXPECT_NEAR(r->rb->velocity().x, 0, 1e-6);
        const glm::quat turn = glm::inverse(before) * r->expObj->transform()->localRotation();
        EXPECT_NEAR(glm::degrees(glm::angle(turn)), 0.3f * c.after, 1e-2) << c.speed;
        EXPECT_LT(glm::axis(turn).z, 0) << c.speed;  // -0.3 x speed about its forward
        r->HideProjectile();
    }
}

// A rocket arms on what enters its trigger volume: an enemy's rocket never on an enemy, nobody's
// on a dead one; an enemy's rocket arms by itself once within a unit of the road block's first aim
// point. Its trigger volume is on in flight and off after the blast.
TEST_F(KindFlight, TheRocketArmsOnItsTriggerOrNearTheRoadBlock) {
    struct Case {
        const char* name;
        OwnerType owner;
        bool dead;
        bool armed;
    };
    for (Case c : {Case{"HeroOnEnemy", OwnerType::Hero, false, true},
                   Case{"HeroOnDeadEnemy", OwnerType::Hero, true, false},
                   Case{"EnemyOnEnemy", OwnerType::Enemy, false, false}}) {
        EnemyController* e = Enemy({0, 0, 30});
        if (c.dead) e->Hp = 0;
        auto* r = static_cast<Explosive_Rocket*>(
            Launch("WeaponPrefab/Projectile/explosive_Rocket", {0, 3, 40}, 0.2f, 5, c.owner, {0, 0, -10}));
        EXPECT_TRUE(r->bCol->enabled());
        EXPECT_TRUE(r->col->isTrigger);
        r->OnTriggerEnter(e->gameObject()->GetComponentInChildren<engine::BoxCollider>());
        EXPECT_EQ(r->isFuzeActive, c.armed) << c.name;
        r->HideProjectile();
        EXPECT_FALSE(r->bCol->enabled());
        e->gameObject()->SetActive(false);
        BattleManager::enemys.clear();
    }

    engine::Object* roadBlock = world.CreateObject("RoadBlockGroup");
    engine::Object* aim = world.CreateObject("Aim", roadBlock);
    aim->transform()->setPosition({0, 0, 2});
    roadBlock->AddComponent<RoadBlockGroup>()->RoadPosObj.emplace_back(aim);
    for (float z : {3.2f, 3.0f}) {
        auto* r = static_cast<Explosive_Rocket*>(
            Launch("WeaponPrefab/Projectile/explosive_Rocket", {0, 3, z}, 0.5f, 5, OwnerType::Enemy));
        Steps(1);
        EXPECT_EQ(r->isFuzeActive, z <= 3.0f) << z;
        r->isFuzeActive = true;
        r->fuzeTime = 0;
        Steps(1);
        EXPECT_TRUE(r->isDetonated);
        EXPECT_FALSE(r->bCol->enabled());
        r->HideProjectile();
    }
}

// The brick's head check, on ragdoll hits only: within 1 of an enemy's head it marks a head hit
// and shows its head-hit effect; farther it clears the mark; anything that is not a tagged body
// with a head leaves the mark as it was.
TEST_F(KindFlight, TheBricksHeadCheckMarksHitsWithinAUnitOfTheHead) {
    auto* brick =
        static_cast<Brick*>(Launch("WeaponPrefab/Projectile/explosive_Brick", {0, 1.75f, 10}, 0, 2));
    auto body = [&](const char* tag, float headZ, bool ragdoll) {
        engine::Object* o = world.CreateObject("Body");
        if (tag) o->setTag(tag);
        engine::Object* head = world.CreateObject("Head", o);
        head->transform()->setPosition({0, 1.75f, headZ});
        if (ragdoll) o->AddComponent<RagdollManager>();
        return o;
    };
    struct Case {
        const char* name;
        engine::Object* obj;
        bool before;
        bool after;
    };
    for (Case c : {Case{"Near", body("Enemy", 10.9f, true), false, true},
                   Case{"Far", body("Enemy", 11.1f, true), true, false},
                   Case{"NotAnEnemy", body(nullptr, 10, true), true, true},
                   Case{"NoRagdoll", body("Enemy", 10, false), true, true}}) {
        brick->isHitHead = c.before;
        brick->HitHeadCheck(c.obj);
        EXPECT_EQ(brick->isHitHead, c.after) << c.name;
    }
    int effects = 0;
    for (const auto& root : world.roots()) effects += root->name() == "Brick_HeadHit" && root->activeSelf();
    EXPECT_EQ(effects, 1);
}

// The brick's landing puff is the plain effect: unscaled by the hero's bonus, no decal on the
// ground, no shake.
TEST_F(KindFlight, TheBricksPuffIsThePlainEffect) {
    ctx.block->HeroAttDictionary[WeaponAtt::SpecValue5][7] = 50;
    auto* brick = static_cast<Brick*>(Launch("WeaponPrefab/Projectile/explosive_Brick", {0, 0, 10}, 0, 2));
    brick->Detonate();
    ASSERT_TRUE(brick->explosionEffect);
    EXPECT_EQ(brick->explosionEffect->name(), "Brick_Dust");
    EXPECT_FLOAT_EQ(brick->explosionEffect->transform()->localScale().x, 1);
    ASSERT_TRUE(brick->areaChecker);
    EXPECT_FLOAT_EQ(brick->areaChecker->GetComponent<Area_Checker_Sphere>()->areaCheckRadius, 3);
}

}  // namespace
