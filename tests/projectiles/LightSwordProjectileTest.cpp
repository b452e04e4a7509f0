// A flying sword strikes what its trigger passes through, each target at most once per 0.2 s, and
// grows stronger with each counted enemy hit, each 0.2 s of flight and as a red sword.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "DamageFakes.h"
#include "SettingLogTestAccess.h"
#include "battle/BattleManager.h"
#include "combat/WeaponAttInfo.h"
#include "data/WeaponData.h"
#include "enemies/EnemyController.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "hero/HeroController.h"
#include "projectiles/LightSwordProjectile.h"
#include "projectiles/MovePosition.h"
#include "projectiles/ShotLog.h"

namespace {
using projtest::FakeContext;

// A sword at (0, 1, 0) and enemies of 1000 hit points, each with an aim point and a body collider
// tagged "Enemy"; a fake battle worth 100 a strike before the sword's own factors.
class SwordFixture : public ::testing::Test {
protected:
    void SetUp() override {
        BattleManager::ResetStatics();
        ProjectileBase::EnemyHitKindOf = nullptr;
        ctx.attack = 100;
        ctx.block.reset();
        row.m_ID = 45;
        row.m_HitNoAmorSfx = row.m_ShootSfx = row.m_FlySfx = "null";
        engine::Object* o = world.CreateObject("Sword");
        o->transform()->setPosition({0, 1, 0});
        sword = o->AddComponent<LightSwordProjectile>();
        sword->damageContext = &ctx;
        sword->projectileAttInfo.weaponData = &row;
        sword->projectileAttInfo.ProjectileAttDictionary[WeaponAtt::DamageRate_Light] = 100;
    }
    void TearDown() override {
        ProjectileBase::EnemyHitKindOf = nullptr;
        BattleManager::ResetStatics();
    }
    struct Enemy {
        EnemyController* controller;
        engine::Collider* body;
    };
    Enemy MakeEnemy(glm::vec3 at) {
        engine::Object* e = world.CreateObject("Enemy");
        e->setTag("Enemy");
        e->transform()->setPosition(at);
        auto* c = e->AddComponent<EnemyController>();
        c->Hp = c->Hp_Max = 1000;
        c->AimPoint = world.CreateObject("Aim", e);
        c->AimPoint->setTag("Enemy");
        c->AimPoint->transform()->setLocalPosition({0, 1, 0});
        engine::Object* body = world.CreateObject("Body", e);
        body->setTag("Enemy");
        return {c, body->AddComponent<engine::BoxCollider>()};
    }
    engine::Collider* Segment(const char* tag) {
        engine::Object* s = world.CreateObject("Segment");
        s->setTag(tag);
        return s->AddComponent<engine::BoxCollider>();
    }
    void Fly(float seconds, float step) {
        for (int i = 0; i < int(seconds / step + 0.5f); ++i) sword->LateUpdateProjectile(step);
    }

    engine::World world{std::make_unique<engine::ManualClock>()};
    FakeContext ctx;
    WeaponData row;
    LightSwordProjectile* sword = nullptr;
};

TEST_F(SwordFixture, StrikesATargetAgainOnlyAfterTheHitInterval) {
    Enemy a = MakeEnemy({0, 0, 10});
    sword->TriggerEnter(a.body);
    EXPECT_EQ(a.controller->Hp, 900);
    sword->TriggerEnter(a.body);  // the same pass
    world.Step(0.125);
    sword->TriggerEnter(a.body);  // still within 0.2 s
    EXPECT_EQ(a.controller->Hp, 900);
    world.Step(0.125);
    sword->TriggerEnter(a.body);
    EXPECT_EQ(a.controller->Hp, 800);
    Enemy b = MakeEnemy({1, 0, 10});
    sword->TriggerEnter(b.body);  // another target is struck at once
    EXPECT_EQ(b.controller->Hp, 900);
}

// Drone, tank and ragdoll strikes count towards the per-hit bonus; an enemy without a ragdoll is
// struck but not counted.
TEST_F(SwordFixture, CountsHitsOnDronesAndTanksOnly) {
    using K = ProjectileBase::EnemyHitKind;
    static K kindNow;
    ProjectileBase::EnemyHitKindOf = [](const engine::Object*) { return kindNow; };
    struct Case {
        K kind;
        int counted;
    };
    for (const Case& c : {Case{K::Drone, 1}, Case{K::Tank, 1}, Case{K::WithoutRagdoll, 0}}) {
        kindNow = c.kind;
        sword->ResetProjectile();
        Enemy e = MakeEnemy({0, 0, 10});
        sword->TriggerEnter(e.body);
        EXPECT_EQ(e.controller->Hp, 900) << int(c.kind);
        EXPECT_EQ(sword->HitEnemyTimes, c.counted) << int(c.kind);
    }
}

// (d + d x hits x SpecValue1 %) x ((SpecValue2 + buff) x periods + 100) % x (RedDamageAdd + 100) %.
TEST_F(SwordFixture, DamageGrowsByHitsFlightTimeAndRedBonus) {
    struct Case {
        const char* what;
        int hits;
        float specValue1, specValue2, buff, flight, red;
        double damage;
    };
    const Case cases[] = {
        {"third enemy at 20 %", 2, 20, 0, 0, 0, 0, 140},
        {"1 s in the air at 10 %", 0, 0, 10, 0, 1, 0, 150},
        {"0.3 s: one whole period", 0, 0, 10, 0, 0.3f, 0, 110},
        {"hero buff adds to SpecValue2", 0, 0, 10, 5, 1, 0, 175},
        {"red sword 50", 0, 0, 0, 0, 0, 50, 150},
        {"all three", 2, 20, 10, 0, 1, 50, 315},
    };
    for (const Case& c : cases) {
        sword->ResetProjectile();
        auto& snap = sword->projectileAttInfo.ProjectileAttDictionary;
        snap[WeaponAtt::SpecValue1] = c.specValue1;
        snap[WeaponAtt::SpecValue2] = c.specValue2;
        ctx.buffAtt[int(WeaponAtt::SpecValue2)] = c.buff;
        sword->HitEnemyTimes = c.hits;
        sword->RedDamageAdd = c.red;
        Fly(c.flight, 0.02f);
        EXPECT_NEAR(sword->FixDamage(100, nullptr), c.damage, 1e-6) << c.what;
    }
}

TEST_F(SwordFixture, AFlightOfOneSecondHasFivePeriodsWhateverTheStep) {
    for (float step : {0.02f, 1.0f / 64, 0.05f}) {
        sword->ResetProjectile();
        Fly(1, step);
        EXPECT_EQ(sword->DamageAddTimesByTime, 5) << step;
    }
}

// Enemy-owned swords strike road-block segments (one of them per sword) and enemies' obstacle
// parts, never enemies; hero swords strike every enemy they pass.
TEST_F(SwordFixture, TargetsByOwner) {
    sword->ownerType = OwnerType::Enemy;
    engine::Collider* first = Segment("RoadBlock");
    engine::Collider* second = Segment("RoadBlock");
    Enemy e = MakeEnemy({0, 0, 5});
    sword->TriggerEnter(first);
    sword->TriggerEnter(second);
    sword->TriggerEnter(e.body);
    ASSERT_EQ(sword->targets.size(), 1u);
    EXPECT_EQ(sword->targets[0].Get(), first->gameObject());
    EXPECT_EQ(e.controller->Hp, 1000);

    sword->ResetProjectile();
    sword->ownerType = OwnerType::Hero;
    Enemy a = MakeEnemy({0, 0, 10});
    sword->TriggerEnter(first);
    sword->TriggerEnter(Segment("Untagged"));
    sword->TriggerEnter(a.body);
    sword->TriggerEnter(e.body);
    ASSERT_EQ(sword->targets.size(), 2u);
    EXPECT_EQ(a.controller->Hp, 900);
    EXPECT_EQ(e.controller->Hp, 900);
}

// The mover's launch point slides after the hero's weapon hand at FollowSpeed x distance per
// second and never passes it.
TEST_F(SwordFixture, TheLaunchPointFollowsTheHeroSidewaysWithoutPassingIt) {
    HeroController* hero = world.CreateObject("Hero")->AddComponent<HeroController>();
    hero->setEnabled(false);
    hero->WeaponRootRight = world.CreateObject("WeaponRoot");
    hero->WeaponRootRight->transform()->setPosition({1, 0, 0});
    MovePosition* mover = world.CreateObject("Mover", sword->gameObject())->AddComponent<MovePosition>();
    mover->FollowHero = true;
    struct Case {
        float speed, from, after;  // BasePos.x before and after one frame of 1/16 s
    };
    for (const Case& c :
         {Case{2, 5, 4.5f}, Case{2, -3, -2.5f}, Case{20, 5, 1}, Case{20, -3, 1}, Case{2, 1, 1}}) {
        mover->FollowSpeed = c.speed;
        mover->BasePos = {c.from, 1, 7};
        mover->z = 2;
        world.Step(1.0 / 16);
        EXPECT_FLOAT_EQ(mover->BasePos.x, c.after) << c.speed << " " << c.from;
        EXPECT_EQ(mover->transform()->position(), glm::vec3(c.after, 1, 9)) << c.speed << " " << c.from;
    }
}

// A sword template without its mover or flight animator would never come back: it is skipped
// (back to the pool at once) and said once.
TEST_F(SwordFixture, ASwordWithoutItsFlightIsSkippedAndSaidOnce) {
    ShotLog::ResetStatics();
    std::vector<std::string> errors;
    SettingLogTestAccess::SetListener([&](bool isError, std::string_view line) {
        if (isError) errors.emplace_back(line);
    });
    WeaponAttInfo info;
    info.weaponData = &row;
    for (int i = 0; i < 2; ++i) {
        sword->ResetProjectile();
        sword->ProjectileInitialize(info, 100, 0, 0);
        EXPECT_TRUE(sword->isHide) << i;
    }
    EXPECT_EQ(errors.size(), 1u);
    SettingLogTestAccess::SetListener(nullptr);
}

}  // namespace
