// The explosive shot on the shipped templates: arming by contact, proximity or at once, the one
// detonation and its one hit pass, the hide 1.5 s after the fuze, the arena box, the hero's blast
// bonus, and templates without their rigid body or checker.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DamageFakes.h"
#include "ExplosiveFixture.h"
#include "GameRecorders.h"
#include "ProcessReset.h"
#include "SettingLogTestAccess.h"
#include "battle/BattleManager.h"
#include "battle/WaterInfo.h"
#include "combat/WeaponAttInfo.h"
#include "data/ObjectPool.h"
#include "data/WeaponData.h"
#include "enemies/EnemyController.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/resource/Resources.h"
#include "projectiles/Area_Checker_Sphere.h"
#include "projectiles/EnemyBomb.h"
#include "projectiles/Explosive.h"

namespace {
using explosivetest::ExplosiveFixture;
using explosivetest::kGrenade;
using explosivetest::kStep;

// Fuze 0: a contact arms the grenade and stops it where it touched; it blasts on the next step
// (effect, sound, checker, body hidden) and goes back to the pool 1.5 s after arming (96 steps).
TEST_F(ExplosiveFixture, AContactWithFuzeZeroStopsItBlastsOnTheNextStepAndHidesItAfterOneAndAHalfSeconds) {
    Explosive* x = Launch(kGrenade, {0, 3, 10}, 0, 2.5f, OwnerType::Hero, {0, 0, 4});
    engine::Object* wall = world.CreateObject("Wall");
    wall->AddComponent<engine::BoxCollider>();
    x->OnCollisionEnter(Contact(wall, {0, 0, -1}));
    EXPECT_TRUE(x->isFuzeActive);
    EXPECT_FALSE(x->isDetonated);
    EXPECT_EQ(x->colObj.Get(), wall);
    EXPECT_TRUE(x->rb->isKinematic);
    EXPECT_EQ(x->rb->velocity(), glm::vec3(0.0f));
    EXPECT_TRUE(x->col->isTrigger);
    const glm::vec3 faced = x->HitPosNormal * glm::vec3(0, 1, 0);
    EXPECT_NEAR(faced.z, -1, 1e-5);
    Steps(1);
    EXPECT_TRUE(x->isDetonated);
    EXPECT_EQ(Sounds("Impact_MidBomb"), 1);
    ASSERT_TRUE(x->explosionEffect);
    EXPECT_EQ(x->explosionEffect->name(), "Explosion_Grenade");
    ASSERT_TRUE(x->areaChecker);
    EXPECT_FALSE(x->expObj->activeSelf());
    EXPECT_FALSE(x->rb->useGravity);
    Steps(94);
    EXPECT_FALSE(x->isHide);
    Steps(1);
    EXPECT_TRUE(x->isHide);
    EXPECT_EQ(Sounds("Impact_MidBomb"), 1);
    EXPECT_FALSE(x->isFuzeActive);
}

// With a fuze, contacts arm it but leave it flying; it blasts 0.5 s (32 steps) after the first.
TEST_F(ExplosiveFixture, AContactWithAFuzeArmsItAndLeavesItMovingUntilTheFuzeEnds) {
    Explosive* x = Launch(kGrenade, {0, 3, 10}, 0.5f, 2.5f, OwnerType::Hero, {0, 0, 4});
    engine::Object* wall = world.CreateObject("Wall");
    wall->AddComponent<engine::BoxCollider>();
    x->OnCollisionEnter(Contact(wall, {0, 0, -1}));
    x->OnCollisionEnter(Contact(wall, {0, 0, -1}));
    EXPECT_TRUE(x->isFuzeActive);
    EXPECT_FALSE(x->rb->isKinematic);
    EXPECT_FALSE(x->col->isTrigger);
    EXPECT_EQ(x->rb->velocity(), glm::vec3(0, 0, 4));
    Steps(31);
    EXPECT_FALSE(x->isDetonated);
    Steps(1);
    EXPECT_TRUE(x->isDetonated);
}

// The engine's own contact: a grenade falling on the ground stops on it and blasts there, with
// the ground decal (it lies within 0.1 of the ground).
TEST_F(ExplosiveFixture, AGrenadeFallingOnTheGroundStopsAndBlastsThere) {
    Ground();
    Explosive* x = Launch(kGrenade, {0, 1, 10}, 0, 2.5f);
    x->rb->useGravity = true;
    for (int i = 0; i < 200 && !x->isDetonated; ++i) Steps(1);
    ASSERT_TRUE(x->isDetonated);
    EXPECT_TRUE(x->rb->isKinematic);
    EXPECT_NEAR(x->transform()->position().y, 0.18f, 0.08f);  // its radius above the ground
    Steps(1);
    EXPECT_NEAR(x->transform()->position().y, 0.18f, 0.08f);
}

// The proximity fuze arms a low shot whose ground point lies within 1.5 of a live enemy, sets
// the fuze to 0 and so blasts in the same step; never an enemy's shot, a shot above 2.5 or at or
// below -0.5.
TEST_F(ExplosiveFixture, TheProximityFuzeArmsOnlyLowPlayerShotsNearLiveEnemies) {
    struct Case {
        const char* name;
        OwnerType owner;
        float y;
        float dx;
        bool dead;
        bool armed;
    };
    // One unit aside unless the case is about the distance: clear of the enemy's hit box, so no
    // contact arms the shot.
    for (Case c : {Case{"AtTheDistance", OwnerType::Hero, 1, 1.5f, false, true},
                   Case{"JustOutside", OwnerType::Hero, 1, 1.51f, false, false},
                   Case{"TurretShot", OwnerType::AutoWeapon, 1, 1, false, true},
                   Case{"EnemyShot", OwnerType::Enemy, 1, 1, false, false},
                   Case{"AtTheTop", OwnerType::Hero, 2.5f, 1, false, true},
                   Case{"TooHigh", OwnerType::Hero, 2.6f, 1, false, false},
                   Case{"AtMinusHalf", OwnerType::Hero, -0.5f, 1, false, false},
                   Case{"JustAboveMinusHalf", OwnerType::Hero, -0.4f, 1, false, true},
                   Case{"DeadEnemy", OwnerType::Hero, 1, 1, true, false}}) {
        BattleManager::enemys.clear();
        EnemyController* e = Enemy({c.dx, 0, 10});
        if (c.dead) e->Hp = 0;
        Explosive* x = Launch(kGrenade, {0, c.y, 10}, 0.8f, 2.5f, c.owner);
        Steps(1);
        EXPECT_EQ(x->isFuzeActive, c.armed) << c.name;
        EXPECT_EQ(x->isDetonated, c.armed) << c.name;
        EXPECT_EQ(x->fuzeTime, c.armed ? 0 : 0.8f) << c.name;
        x->HideProjectile();
        e->gameObject()->SetActive(false);
    }
}

// Out of the arena box an unarmed shot is stopped at once and hidden DelayHideTime (1 s on the
// template) later; an armed one there flies on.
TEST_F(ExplosiveFixture, AnUnarmedShotOutsideTheArenaBoxIsStoppedAndHiddenAfterItsDelay) {
    Explosive* lost = Launch(kGrenade, {20.5f, 3, 10}, 0, 2.5f, OwnerType::Hero, {1, 0, 0});
    Explosive* armed = Launch(kGrenade, {-20.5f, 3, 10}, 30, 2.5f, OwnerType::Hero, {-1, 0, 0});
    armed->isFuzeActive = true;
    Steps(1);
    EXPECT_TRUE(lost->rb->isKinematic);
    EXPECT_TRUE(lost->col->isTrigger);
    EXPECT_FALSE(armed->rb->isKinematic);
    Steps(60);  // 61/64 s
    EXPECT_FALSE(lost->isHide);
    Steps(8);
    EXPECT_TRUE(lost->isHide);
    EXPECT_FALSE(armed->isHide);
    EXPECT_FALSE(armed->rb->isKinematic);
}

// The blast hits what its checker collected, once: an enemy in the radius, not one outside; a
// target handed over after the first pass is not hit; a blast that found nothing runs no pass.
TEST_F(ExplosiveFixture, TheBlastHitsWhatItsCheckerCollectedOnce) {
    EnemyController* inside = Enemy({1.5f, 0, 20});
    EnemyController* outside = Enemy({6, 0, 20});
    Explosive* x = Launch(kGrenade, {0, 3, 20}, 0, 2.5f);  // too high for the proximity fuze
    x->isFuzeActive = true;
    Steps(1);
    ASSERT_TRUE(x->isDetonated);
    Steps(5);  // the checker hands over on its fourth frame
    EXPECT_TRUE(x->isHit);
    EXPECT_EQ(inside->Hp, 900);
    EXPECT_EQ(outside->Hp, 1000);
    x->targets.emplace_back(outside->gameObject());
    Steps(2);
    EXPECT_EQ(outside->Hp, 1000);
    EXPECT_EQ(inside->Hp, 900);

    Explosive* empty = Launch(kGrenade, {0, 3, 50}, 0, 2.5f);
    empty->isFuzeActive = true;
    Steps(8);
    EXPECT_TRUE(empty->isDetonated);
    EXPECT_FALSE(empty->isChecked);
    EXPECT_FALSE(empty->isHit);
}

// A blast's hit pass by owner and tag: a player's shot strikes enemies through their aim point and
// obstacles through the formula, and skips an enemy without an aim point and anything else.
TEST_F(ExplosiveFixture, TheHitPassStrikesAimedEnemiesAndObstaclesOnly) {
    Explosive* x = Launch(kGrenade, {0, 3, 20}, 0, 2.5f);
    EnemyController* aimed = Enemy({0, 0, 21});
    EnemyController* noAim = Enemy({1, 0, 21});
    noAim->AimPoint.Reset();
    engine::Object* crate = world.CreateObject("Crate");
    auto* obstacle = crate->AddComponent<EnemyController>();
    obstacle->Hp = obstacle->Hp_Max = 1000;
    engine::Object* part = world.CreateObject("Body", crate);
    part->setTag("Obstacle");
    part->AddComponent<engine::BoxCollider>();
    engine::Object* other = world.CreateObject("Other");
    auto* untagged = other->AddComponent<EnemyController>();
    untagged->Hp = untagged->Hp_Max = 1000;
    for (engine::Object* t : {aimed->gameObject(), noAim->gameObject(), crate, other})
        x->targets.emplace_back(t);
    x->targets.emplace_back();  // gone before the pass
    x->isChecked = true;
    x->ExplosiveHit();
    EXPECT_EQ(aimed->Hp, 900);
    EXPECT_EQ(noAim->Hp, 1000);
    EXPECT_EQ(obstacle->Hp, 900);
    EXPECT_EQ(untagged->Hp, 1000);
}

// The hero's SpecValue5 bonus of 50 on the weapon widens the blast to 1.5 times its radius and
// scales the effect 1.5; other owners and the minigun shell keep the plain radius.
TEST_F(ExplosiveFixture, TheHerosBlastBonusWidensTheBlastExceptTheMinigunShell) {
    struct Case {
        const char* path;
        OwnerType owner;
        float radius;
        float scale;
    };
    ctx.block->HeroAttDictionary[WeaponAtt::SpecValue5][7] = 50;
    for (Case c : {Case{kGrenade, OwnerType::Hero, 3, 1.5f}, Case{kGrenade, OwnerType::AutoWeapon, 2, 1},
                   Case{"WeaponPrefab/Projectile/explosive_Minigun", OwnerType::Hero, 2, 1.5f}}) {
        Explosive* x = Launch(c.path, {0, 3, 20}, 0, 2, c.owner);
        x->Detonate();
        ASSERT_TRUE(x->areaChecker) << c.path;
        auto* checker = x->areaChecker->GetComponent<Area_Checker_Sphere>();
        EXPECT_FLOAT_EQ(checker->areaCheckRadius, c.radius) << c.path;
        EXPECT_FLOAT_EQ(x->areaChecker->GetComponent<engine::SphereCollider>()->radius, c.radius) << c.path;
        ASSERT_TRUE(x->explosionEffect);
        EXPECT_FLOAT_EQ(x->explosionEffect->transform()->localScale().x, c.scale) << c.path;
        x->HideProjectile();
    }
}

// Which effect a blast shows and which sound it plays: the under-water effect below the water
// when the template has one, the decal only strictly within 0.1 of the ground (and kept as the
// last effect), the heavy-armour sound once the shot fell into water.
TEST_F(ExplosiveFixture, TheBlastEffectAndSoundByWaterAndGround) {
    struct Case {
        float y;
        float waterY;
        bool underWaterPath;
        bool inWater;
        const char* shown;
        const char* sound;
    };
    for (Case c : {Case{3, -5, true, false, "Explosion_Grenade", "Impact_MidBomb"},
                   Case{0.05f, -5, true, false, "Explosion_Decal", "Impact_MidBomb"},
                   Case{-0.05f, -5, true, false, "Explosion_Decal", "Impact_MidBomb"},
                   Case{0.1f, -5, true, false, "Explosion_Grenade", "Impact_MidBomb"},
                   Case{-0.1f, -5, true, false, "Explosion_Grenade", "Impact_MidBomb"},
                   Case{-1, 0, true, true, "Explosion_UnderWater", "Splash_Small"},
                   Case{-1, 0, false, true, "Explosion_Grenade", "Splash_Small"}}) {
        WaterInfo::WaterY = c.waterY;
        GlobalTestAccess::ClearSoundRequests();
        Explosive* x = Launch(kGrenade, {1, c.y, 8}, 0, 2);
        if (!c.underWaterPath) x->expldEffect_UnderWaterPath.clear();
        x->FallInWaterFlag = c.inWater;
        x->Detonate();
        ASSERT_TRUE(x->explosionEffect) << c.y;
        EXPECT_EQ(x->explosionEffect->name(), c.shown) << c.y;
        EXPECT_EQ(x->explosionEffect->transform()->position(), glm::vec3(1, c.y, 8));
        EXPECT_EQ(Sounds(c.sound), 1) << c.y;
        x->HideProjectile();
        x->expldEffect_UnderWaterPath = "WeaponPrefab/HitEffect/Explosion_UnderWater";
    }
}

// Templates without their rigid body or checker: each fault is logged once by its name or path;
// the shot is skipped, or the blast goes on without hits.
TEST_F(ExplosiveFixture, MissingRigidBodyOrCheckerIsLoggedOnceAndSkipped) {
    for (int i = 0; i < 2; ++i) {
        engine::Object* o = world.CreateObject("Bodiless_Grenade");
        o->AddComponent<engine::SphereCollider>();
        auto* x = o->AddComponent<Explosive>();
        x->damageContext = &ctx;
        x->ResetProjectile();
        x->ProjectileInitialize(*set, 100, 0, 0);
        EXPECT_TRUE(x->isHide);
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Bodiless_Grenade"), std::string::npos);

    for (const char* path :
         {"WeaponPrefab/Projectile/no_such_checker", "WeaponPrefab/Projectile/Bullet_Pistol"}) {
        for (int i = 0; i < 2; ++i) {
            errors.clear();
            Explosive* x = Launch(kGrenade, {0, 3, 20}, 0, 2);
            x->CheckerPath = path;
            x->Detonate();
            EXPECT_FALSE(x->areaChecker) << path;
            EXPECT_TRUE(x->explosionEffect) << path;
            int said = 0;
            for (const auto& e : errors) said += e.find(std::string("'") + path + "'") != std::string::npos;
            EXPECT_EQ(said, i == 0 ? 1 : 0) << path;
            x->HideProjectile();
        }
    }
}

// A body that breaks or fades lets go of the explosives stuck in it (they end by their own rules)
// but keeps the bomb it carries.
TEST_F(ExplosiveFixture, ABodyLetsGoOfStuckExplosivesButNotItsOwnBomb) {
    EnemyController* e = Enemy({0, 0, 10});
    Explosive* x = Launch(kGrenade, {0, 1, 10}, 5, 2);
    x->transform()->SetParent(e->transform(), true);
    engine::Object* carried = world.CreateObject("Bomb", e->gameObject());
    carried->AddComponent<EnemyBomb>();
    e->DropAllProjectiles();
    EXPECT_EQ(x->transform()->parent(), nullptr);
    EXPECT_EQ(x->transform()->position(), glm::vec3(0, 1, 10));
    EXPECT_EQ(carried->parent(), e->gameObject());
}

}  // namespace
