/*
 * Puts process-wide state into a known condition before each test and gives tests one call that
 * takes a template from the pool and sets it up for flight. SetUp must run before any launch,
 * because it points the resource roots at the content folder and creates the pool object in the
 * test's world. Launched shots share one attribute set, which points at one weapon row, so a test
 * shapes a shot by editing either. Time advances through Steps, while contacts can also be built
 * by hand and passed straight to a handler.
 */
#pragma once
// The explosive shots' fixture: the shipped templates from a pool, fixed steps of 1/64 s, a hero
// weapon row 7 worth 100 a hit, and the error lines the game says.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "DamageFakes.h"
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
#include "engine/resource/Resources.h"
#include "projectiles/Explosive.h"

namespace explosivetest {
using projtest::FakeContext;

constexpr float kStep = 1.0f / 64;  // exact in binary, so fuze sums land on whole steps
constexpr const char* kGrenade = "WeaponPrefab/Projectile/explosive_HandGrenade";

class ExplosiveFixture : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetProcessState();
        WaterInfo::ResetStatics();
        // A fixed seed makes the random turns and speed factors repeat from run to run.
        engine::Random::InitState(7);
        engine::Time::setFixedDeltaTime(kStep);
        // The old roots must be read before SetRoots replaces them, since TearDown puts them back.
        savedRoots = engine::Resources::Roots();
        engine::Resources::SetRoots({LD_CONTENT_DIR});
        engine::Resources::ClearCache();
        world.CreateObject("ObjectPool")->AddComponent<ObjectPool>();
        GlobalTestAccess::ClearSoundRequests();
        SettingLogTestAccess::SetListener([this](bool isError, std::string_view line) {
            // The view owns no characters, so the line is copied to outlast the callback.
            if (isError) errors.emplace_back(line);
        });
        ctx.attack = 100;
        row.m_ID = 7;
        row.m_HitNoAmorSfx = "Impact_MidBomb";
        row.m_HitHeavyAmorSfx = "Splash_Small";
        row.m_ShootSfx = row.m_FlySfx = "null";
        // The set keeps a pointer, so a change to row is seen even by shots that are already in
        // flight.
        set->weaponData = &row;
        // Zeroing comes first; after it, the light rate is raised to 100 percent.
        for (const WeaponAttMeta& m : weaponatt::Table()) set->WeaponAttDictionary[m.key] = 0;
        set->WeaponAttDictionary[WeaponAtt::DamageRate_Light] = 100;
    }
    // The world is a member and outlives this function, so the statics are reset while its objects
    // still exist.
    void TearDown() override {
        BattleManager::ResetStatics();
        WaterInfo::ResetStatics();
        engine::Time::setFixedDeltaTime(0.02f);
        engine::Resources::SetRoots(savedRoots);
        engine::Resources::ClearCache();
        testsupport::ResetProcessState();
    }

    // A live enemy on the battle's list: root, aim point and hit box tagged "Enemy".
    EnemyController* Enemy(glm::vec3 at) {
        engine::Object* o = world.CreateObject("Enemy");
        o->setTag("Enemy");
        o->transform()->setPosition(at);
        auto* e = o->AddComponent<EnemyController>();
        e->Hp = e->Hp_Max = 1000;
        engine::Object* a = world.CreateObject("AimPoint", o);
        a->setTag("Enemy");
        a->transform()->setLocalPosition({0, 1, 0});
        e->AimPoint = a;
        engine::Object* c = world.CreateObject("Hit", o);
        c->setTag("Enemy");
        c->AddComponent<engine::BoxCollider>()->size = {1, 2, 1};
        // A test that ends an enemy early has to take it off this list itself.
        BattleManager::enemys.push_back(e);
        return e;
    }
    // Set up as a thrower does, resting in the air without gravity unless told otherwise.
    Explosive* Launch(const char* path, glm::vec3 at, float fuze, float radius,
                      OwnerType owner = OwnerType::Hero, glm::vec3 velocity = glm::vec3(0.0f)) {
        engine::Object* o = ObjectPool::LoadFromResources(path, true);
        EXPECT_TRUE(o) << path;
        // ASSERT_TRUE cannot be used in a function that returns a value, hence the expectation
        // followed by an explicit null return.
        if (!o) return nullptr;
        o->transform()->setPosition(at);
        auto* x = o->GetComponent<Explosive>();
        x->damageContext = &ctx;
        // The reset precedes the per-shot values so it cannot overwrite them, and
        // ProjectileInitialize comes last so it sees them.
        x->ResetProjectile();
        x->initialVelocity = velocity;
        x->fuzeTime = fuze;
        x->radiusOfBlast = radius;
        if (x->rb) x->rb->useGravity = false;
        x->ownerType = owner;
        x->WeaponAttInfoNow = set;
        x->ProjectileInitialize(*set, 100, 0, 0);
        return x;
    }
    static int Sounds(const std::string& name) {
        int n = 0;
        for (const auto& r : GlobalTestAccess::SoundRequests())
            n += r.operation == "PlaySFX" && r.name == name;
        return n;
    }
    void Steps(int n) {
        // 64 steps make one second, so a fuze of 0.5 lasts 32.
        for (int i = 0; i < n; ++i) world.Step(kStep);
    }
    // Fills in just the collider and one contact normal; other fields keep their defaults.
    engine::Collision Contact(engine::Object* with, glm::vec3 normal) {
        engine::Collision c;
        c.collider = with->GetComponent<engine::Collider>();
        engine::ContactPoint p;
        p.normal = normal;
        p.otherCollider = c.collider;
        c.contacts.push_back(p);
        return c;
    }
    engine::Object* Ground() {
        engine::Object* g = world.CreateObject("Ground");
        // Half the box's height of 1 below zero, which puts its top face at y = 0.
        g->transform()->setPosition({0, -0.5f, 0});
        g->AddComponent<engine::BoxCollider>()->size = {40, 1, 100};
        return g;
    }

    engine::World world{std::make_unique<engine::ManualClock>()};
    FakeContext ctx;
    WeaponData row;
    std::shared_ptr<WeaponAttInfo> set = std::make_shared<WeaponAttInfo>();
    std::vector<std::filesystem::path> savedRoots;
    std::vector<std::string> errors;
};

}  // namespace explosivetest
