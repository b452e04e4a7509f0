// The beam: its checker's targets struck a moment after the hand-over, each effect on the surface
// facing the beam (an obstacle's on the beam's axis), the 2 s hide, the template's lifetime for a
// beam that found nothing, and weapons 28's and 40's own rules.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "DamageFakes.h"
#include "ProcessReset.h"
#include "battle/BattleManager.h"
#include "combat/WeaponAttInfo.h"
#include "data/ObjectPool.h"
#include "data/WeaponData.h"
#include "enemies/EnemyController.h"
#include "enemies/ObstacleController.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/resource/Resources.h"
#include "projectiles/Beam.h"
#include "projectiles/EnemyTarget.h"
#include "ui/HideOnTime.h"

namespace {
using projtest::FakeContext;

// Beams from the shipped template, fired along +z from the muzzle at (0, 1, 0); enemies of 1000 hit
// points, worth 100 a hit; one fixed step of 1/64 s a frame.
class BeamFixture : public ::testing::Test {
protected:
    static constexpr double kStep = 1.0 / 64;
    // A collider's closest point comes from the physics' distance query, exact to its margins.
    static constexpr float kPointTolerance = 0.05f;

    void SetUp() override {
        testsupport::ResetProcessState();
        engine::Resources::SetRoots({LD_CONTENT_DIR});
        engine::Time::setFixedDeltaTime(float(kStep));
        engine::Random::InitState(7);
        world.CreateObject("ObjectPool")->AddComponent<ObjectPool>();
        ctx.attack = 100;
        row.m_ID = 28;
        row.m_ForceWhenHit = 10;
        row.m_HitNoAmorSfx = row.m_HitHeavyAmorSfx = row.m_HitObstacleSfx = "null";
        set->weaponData = &row;
        for (const WeaponAttMeta& m : weaponatt::Table()) set->WeaponAttDictionary[m.key] = 0;
        set->WeaponAttDictionary[WeaponAtt::DamageRate_Light] = 100;
        set->WeaponAttDictionary[WeaponAtt::DamageRate_Obstacle] = 100;
    }
    void TearDown() override {
        BattleManager::ResetStatics();
        testsupport::ResetProcessState();
    }

    // An enemy with one 1 x 2 x 1 body collider per entry of `parts` (local centres).
    EnemyController* Enemy(glm::vec3 at, std::vector<glm::vec3> parts = {{0, 1, 0}}) {
        engine::Object* o = world.CreateObject("Enemy");
        o->setTag("Enemy");
        o->transform()->setPosition(at);
        auto* e = o->AddComponent<EnemyController>();
        e->Hp = e->Hp_Max = 1000;
        engine::Object* aim = world.CreateObject("Aim", o);
        aim->setTag("Enemy");
        aim->transform()->setLocalPosition({0, 1, 0});
        e->AimPoint = aim;
        for (const glm::vec3& p : parts) {
            engine::Object* c = world.CreateObject("Body", o);
            c->setTag("Enemy");
            c->transform()->setLocalPosition(p);
            c->AddComponent<engine::BoxCollider>()->size = {1, 2, 1};
        }
        BattleManager::enemys.push_back(e);
        return e;
    }
    Beam* Fire(glm::vec3 from = {0, 1, 0}) {
        engine::Object* o = ObjectPool::LoadFromResources("WeaponPrefab/Projectile/Beam", true);
        auto* b = o ? o->GetComponent<Beam>() : nullptr;
        if (!b) return nullptr;
        o->transform()->setPosition(from);
        o->transform()->setRotation(glm::quat(1, 0, 0, 0));
        b->ResetProjectile();
        b->damageContext = &ctx;
        b->ownerType = OwnerType::Hero;
        b->WeaponAttInfoNow = set;
        b->emitPos = from;
        b->ProjectileInitialize(*set, 100, 0, 0);
        return b;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(kStep);
    }
    // Steps until the beam has scheduled its hits; the steps taken.
    int UntilHandOver(Beam* b) {
        int n = 0;
        while (!b->isHit && n < 20) {
            Steps(1);
            ++n;
        }
        return n;
    }
    std::vector<engine::Object*> ShownEffects() {
        std::vector<engine::Object*> out;
        for (HideOnTime* h : world.FindObjectsOfType<HideOnTime>())
            if (h->gameObject()->name() == "Beam_Hit") out.push_back(h->gameObject());
        return out;
    }

    engine::World world{std::make_unique<engine::ManualClock>()};
    FakeContext ctx;
    WeaponData row;
    std::shared_ptr<WeaponAttInfo> set = std::make_shared<WeaponAttInfo>();
};

TEST_F(BeamFixture, StrikesEveryCollectedEnemyAMomentAfterTheHandOverAndHidesTwoSecondsLater) {
    EnemyController* a = Enemy({0, 0, 10});
    EnemyController* b = Enemy({0.5f, 0, 25});
    EnemyController* aside = Enemy({5, 0, 10});  // outside the 2-wide box
    Beam* beam = Fire();
    ASSERT_NE(beam, nullptr);
    ASSERT_LT(UntilHandOver(beam), 20);
    EXPECT_EQ(beam->targets.size(), 2u);
    // The delays are 0.02 to 0.05 s: none has passed one step (1/64 s) later, all four steps later.
    Steps(1);
    EXPECT_EQ(a->Hp, 1000);
    EXPECT_EQ(b->Hp, 1000);
    Steps(3);
    EXPECT_DOUBLE_EQ(a->Hp, 900);
    EXPECT_DOUBLE_EQ(b->Hp, 900);
    EXPECT_EQ(aside->Hp, 1000);
    EXPECT_EQ(ShownEffects().size(), 2u);
    // Hidden 2 s (128 steps) after the hand-over, 4 of them gone.
    Steps(122);
    EXPECT_TRUE(beam->gameObject()->activeSelf());
    Steps(4);
    EXPECT_FALSE(beam->gameObject()->activeSelf());
    EXPECT_TRUE(beam->targets.empty());
}

TEST_F(BeamFixture, ATargetGoneOrDeadDuringItsDelayIsSkipped) {
    EnemyController* a = Enemy({0, 0, 10});
    EnemyController* b = Enemy({0, 0, 20});
    Beam* beam = Fire();
    ASSERT_NE(beam, nullptr);
    ASSERT_LT(UntilHandOver(beam), 20);
    a->Hp = 0;
    BattleManager::enemys.clear();
    world.Destroy(b->gameObject());
    Steps(4);
    EXPECT_EQ(a->Hp, 0);
    EXPECT_TRUE(ShownEffects().empty());
}

TEST_F(BeamFixture, ABeamThatFoundNothingLeavesThroughItsTemplatesLifetime) {
    Beam* beam = Fire();
    ASSERT_NE(beam, nullptr);
    Steps(140);  // 2.19 s: past the 2 s a hand-over would have given it
    EXPECT_FALSE(beam->isChecked);
    EXPECT_TRUE(beam->gameObject()->activeSelf());
    Steps(22);  // 2.53 s
    EXPECT_FALSE(beam->gameObject()->activeSelf());
}

TEST_F(BeamFixture, TheEffectSitsOnTheColliderNearestTheAxisAtItsPointClosestToTheMuzzle) {
    // Fired from (3, 1, 5), off the world's origin. The enemy's far part (x 3 to 4, z 15.5 to 16.5)
    // touches the axis; its near part (x 4.5 to 5.5, z 8.5 to 9.5) lies 1.5 off it, though nearer
    // the muzzle. The far part wins, at its point closest to the muzzle, (3, 1, 15.5).
    EnemyController* e = Enemy({3, 0, 12}, {{0.5f, 1, 4}, {2, 1, -3}});
    Beam* beam = Fire({3, 1, 5});
    ASSERT_NE(beam, nullptr);
    ASSERT_LT(UntilHandOver(beam), 20);
    Steps(4);
    ASSERT_EQ(ShownEffects().size(), 1u);
    const glm::vec3 p = ShownEffects()[0]->transform()->position();
    EXPECT_NEAR(p.x, 3, kPointTolerance);
    EXPECT_NEAR(p.y, 1, kPointTolerance);
    EXPECT_NEAR(p.z, 15.5f, kPointTolerance);
    // The effect's up axis points back at the muzzle.
    const glm::vec3 up = ShownEffects()[0]->transform()->up();
    EXPECT_NEAR(up.z, -1, 1e-4f);
    EXPECT_DOUBLE_EQ(e->Hp, 900);
}

TEST_F(BeamFixture, AnObstaclesEffectAndHitSitOnTheAxisLevelWithItsNearestPoint) {
    // A 1 x 2 x 1 obstacle centred at (1.2, 1, 10), its nearest point to the muzzle (0.7, 1, 9.5):
    // on the axis, level with it, is (0, 1, 9.5).
    engine::Object* o = world.CreateObject("Obstacle");
    o->setTag("Obstacle");
    o->transform()->setPosition({1.2f, 1, 10});
    o->AddComponent<engine::BoxCollider>()->size = {1, 2, 1};
    auto* wall = o->AddComponent<ObstacleController>();
    wall->Hp = wall->Hp_Max = 1000;
    Beam* beam = Fire();
    ASSERT_NE(beam, nullptr);
    ASSERT_LT(UntilHandOver(beam), 20);
    Steps(4);
    ASSERT_EQ(ShownEffects().size(), 1u);
    const glm::vec3 q = ShownEffects()[0]->transform()->position();
    EXPECT_NEAR(q.x, 0, kPointTolerance);
    EXPECT_NEAR(q.y, 1, kPointTolerance);
    EXPECT_NEAR(q.z, 9.5f, kPointTolerance);
    EXPECT_DOUBLE_EQ(wall->Hp, 900);
    EXPECT_EQ(beam->TargetEnemy.Get(), wall);
}

TEST_F(BeamFixture, Weapon28AddsCriticalChanceToItsStepTwoShotsOnly) {
    struct Case {
        int id;
        int step;
        double specValue2;
        float crit;
    };
    const Case cases[] = {
        {28, 2, 10, 10},
        {28, 1, 10, 0},
        {28, 2, 0, 0},
        {40, 2, 10, 0},
    };
    Beam* beam = Fire();
    ASSERT_NE(beam, nullptr);
    for (const Case& c : cases) {
        row.m_ID = c.id;
        beam->ChargeStep = c.step;
        beam->projectileAttInfo.ProjectileAttDictionary[WeaponAtt::SpecValue2] = c.specValue2;
        EXPECT_FLOAT_EQ(beam->FixCrit(), c.crit)
            << c.id << " step " << c.step << " SpecValue " << c.specValue2;
    }
}

TEST_F(BeamFixture, Weapon28HitsWoundedEnemiesHarderByTheirMissingHealth) {
    struct Case {
        int id;
        double specValue1;
        double hp;
        double damage;  // from 100
    };
    const Case cases[] = {
        {28, 1, 1000, 100},  // full health: no bonus
        {28, 1, 500, 150},   // half: x 1.5
        {28, 2, 250, 250},   // a quarter left, twice the bonus: 100 + 100 x 0.75 x 2
        {28, 0, 500, 100},   // no skill
        {40, 1, 500, 100},   // another beam cannon
    };
    Beam* beam = Fire();
    ASSERT_NE(beam, nullptr);
    EnemyController* e = Enemy({0, 0, 10});
    for (const Case& c : cases) {
        row.m_ID = c.id;
        beam->projectileAttInfo.ProjectileAttDictionary[WeaponAtt::SpecValue1] = c.specValue1;
        e->Hp = c.hp;
        EnemyTarget target(*e);
        EXPECT_DOUBLE_EQ(beam->FixDamageByBuff(100, &target, DamageType::Enegy), c.damage)
            << c.id << " SpecValue " << c.specValue1 << " hp " << c.hp;
    }
    projtest::FakeTarget plain;  // no battle object behind it: no bonus
    plain.hp = 500;
    row.m_ID = 28;
    EXPECT_DOUBLE_EQ(beam->FixDamageByBuff(100, &plain, DamageType::Enegy), 100);
}

TEST_F(BeamFixture, Weapon40ThrowsRagdollsUpward13To20TimesHarder) {
    Beam* beam = Fire();
    ASSERT_NE(beam, nullptr);
    const glm::vec3 D(0, 0, 1);
    // The plain force with ForceWhenHit 10 and factor 1: (D x 10 x 0.2 + up) x 0.2 = (0, 0.2, 0.4).
    row.m_ID = 28;
    const glm::vec3 plain = beam->GetForceDir(D, 1);
    EXPECT_NEAR(plain.y, 0.2f, 1e-6f);
    EXPECT_NEAR(plain.z, 0.4f, 1e-6f);
    row.m_ID = 40;
    for (int i = 0; i < 20; ++i) {
        const glm::vec3 f = beam->GetForceDir(D, 1);
        EXPECT_GE(f.y / plain.y, 13 - 1e-4f);
        EXPECT_LE(f.y / plain.y, 20 + 1e-4f);
        // Forward: 10 x u1 x 0.2 with u1 in [0.05, 0.12].
        EXPECT_GE(f.z, 0.1f - 1e-6f);
        EXPECT_LE(f.z, 0.24f + 1e-6f);
    }
}

}  // namespace
