#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DamageFakes.h"
#include "battle/BattleLayers.h"
#include "battle/BattleManager.h"
#include "combat/WeaponAttInfo.h"
#include "data/EnemyData.h"
#include "data/WeaponData.h"
#include "enemies/EnemyController.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/TrailRenderer.h"
#include "projectiles/Bullet.h"

namespace {
using projtest::FakeContext;

// A straight lane: enemies of 1000 hit points with a thin box collider tagged "Enemy" at given
// depths, and a bullet fired from z = 0 along +z at 100 units per second (segments of 10 units),
// worth 100 a hit. Fixed steps of 0.02 s move it 2 units. It starts half a unit ahead of the origin,
// since a zero segment point means "not set yet".
class BulletFixture : public ::testing::Test {
protected:
    void SetUp() override {
        BattleManager::ResetStatics();
        engine::Random::InitState(7);
        engine::Time::setFixedDeltaTime(0.02f);
        ctx.attack = 100;
        row.m_ID = 7;
        set.weaponData = &row;
        for (const WeaponAttMeta& m : weaponatt::Table()) set.WeaponAttDictionary[m.key] = 0;
        set.WeaponAttDictionary[WeaponAtt::DamageRate_Light] = 100;
        set.WeaponAttDictionary[WeaponAtt::Ptr_DamageRate] = 100;  // a pierced target takes the full amount
    }
    void TearDown() override { BattleManager::ResetStatics(); }

    EnemyController* Enemy(float z, int missRate = 0) {
        engine::Object* o = world.CreateObject("Enemy");
        o->transform()->setPosition({0, 0, z});
        auto* e = o->AddComponent<EnemyController>();
        e->Hp = e->Hp_Max = 1000;
        e->AimPoint = world.CreateObject("Aim", o);
        if (missRate) {
            rows.push_back(std::make_unique<EnemyData>());
            rows.back()->m_MissRate = missRate;
            e->EnemyTableData = rows.back().get();
            e->TableEnemyID = 1;
        }
        engine::Object* c = world.CreateObject("Hit", o);
        c->setTag("Enemy");
        c->AddComponent<engine::BoxCollider>()->size = {2, 2, 0.2f};
        return e;
    }
    Bullet* Fire(float piercing, double maxNum) {
        set.WeaponAttDictionary[WeaponAtt::Ptr_Rate] = piercing * 100;
        set.WeaponAttDictionary[WeaponAtt::Ptr_MaxNum] = maxNum;
        engine::Object* o = world.CreateObject("Bullet");
        o->transform()->setPosition({0, 0, 0.5f});
        auto* b = o->AddComponent<Bullet>();
        b->damageContext = &ctx;
        b->ResetProjectile();
        b->initialSpeed = 100;
        b->bulletLifeTime = 2;
        b->WeaponAttInfoNow = setOwner;
        b->ownerType = OwnerType::AutoWeapon;  // no hero bonus block needed
        ctx.autoAttack = 100;
        b->ProjectileInitialize(set, 100, 0, 0);
        return b;
    }

    engine::World world{std::make_unique<engine::ManualClock>()};
    FakeContext ctx;
    WeaponData row;
    std::shared_ptr<WeaponAttInfo> setOwner = std::make_shared<WeaponAttInfo>();
    WeaponAttInfo& set = *setOwner;
    std::vector<std::unique_ptr<EnemyData>> rows;
};

TEST_F(BulletFixture, StopsAtTheFirstTargetWithoutPiercing) {
    EnemyController* a = Enemy(5);
    EnemyController* b = Enemy(7);
    Bullet* bullet = Fire(1, 0);
    world.Advance(0.3, 50);
    EXPECT_EQ(a->Hp, 900);
    EXPECT_EQ(b->Hp, 1000);
    EXPECT_FALSE(bullet->isMoving);
    EXPECT_NEAR(bullet->transform()->position().z, 4.9f, 0.05f);  // where the ray met the box
}

TEST_F(BulletFixture, PiercesAsManyTargetsAsItMay) {
    struct Pierce {
        double maxNum;
        int hit;  // enemies damaged of the three
    };
    for (Pierce p : {Pierce{0, 1}, Pierce{1, 2}, Pierce{2.7, 3}}) {
        std::vector<EnemyController*> es{Enemy(4), Enemy(6), Enemy(8)};
        Bullet* bullet = Fire(2, p.maxNum);  // a chance above 1 always passes
        world.Advance(0.3, 50);
        int hit = 0;
        for (auto* e : es) hit += e->Hp < 1000;
        EXPECT_EQ(hit, p.hit) << p.maxNum;
        for (auto* e : es) world.DestroyImmediate(e->gameObject());
        world.DestroyImmediate(bullet->gameObject());
    }
}

TEST_F(BulletFixture, ATargetThatAlwaysDodgesShowsMissAndTakesNothing) {
    EnemyController* e = Enemy(5, 100);
    Bullet* bullet = Fire(1, 0);
    world.Advance(0.3, 50);
    EXPECT_EQ(e->Hp, 1000);
    EXPECT_EQ(bullet->MissList.size(), 1u);
    EXPECT_TRUE(bullet->isMoving);  // a segment of dodges leaves the bullet flying
}

TEST_F(BulletFixture, FlyRateOffsetMakesALowMissRateNeverDodge) {
    row.m_ID = 1;  // 50 points off the miss rate
    EnemyController* e = Enemy(5, 40);
    Fire(1, 0);
    world.Advance(0.3, 50);
    EXPECT_EQ(e->Hp, 900);
}

TEST_F(BulletFixture, NoRaysMeansNoHits) {
    EnemyController* e = Enemy(5);
    Bullet* bullet = Fire(1, 0);
    bullet->numHitsRay = 4;
    world.Advance(0.3, 50);
    EXPECT_EQ(e->Hp, 1000);
    EXPECT_GT(bullet->transform()->position().z, 20);
}

TEST_F(BulletFixture, HidesOnTheFirstStepPastItsLifeTime) {
    Bullet* bullet = Fire(1, 0);
    bullet->bulletLifeTime = 0.09f;
    // The timer reads 0.08 after four steps, grows to 0.10 on the fifth (0.08 <= 0.09), and the sixth
    // finds it past the life time.
    for (int i = 0; i < 5; ++i) bullet->UpdateProjectile(0.02f);
    EXPECT_FALSE(bullet->isHide);
    bullet->UpdateProjectile(0.02f);
    EXPECT_TRUE(bullet->isHide);
}

TEST_F(BulletFixture, VelocityCarriesTheUpwardTiltButTheRaysDoNot) {
    engine::Object* o = world.CreateObject("Bullet");
    auto* b = o->AddComponent<Bullet>();
    b->damageContext = &ctx;
    b->ResetProjectile();
    b->initialSpeed = 100;
    b->aimingHighAngle = 90;
    b->ProjectileInitialize(set, 100, 0, 0);
    EXPECT_NEAR(b->initialVelocity.y, 100, 1e-3);
    EXPECT_NEAR(b->initialVelocity.z, 0, 1e-3);
    EXPECT_NEAR(o->transform()->forward().z, 1, 1e-5);
}

// Three enemies at 4, 6 and 8 reached by one segment and all pierced: the list [A, B, C] is
// reversed on every step, so A is applied third in its list (index 2, not below hitsCount - 1 = 2:
// not a piercing hit), B and C each first (index 0: piercing hits). Every hit of a three-target
// segment takes (2 x 10 + 100) %; the piercing ones take 50 % more and a critical chance of 100 with
// a critical damage of 300 %: A 100 x 1.2 = 120, B and C 100 x 0.5 x 1.2 x 3 = 180.
TEST_F(BulletFixture, PiercingHitsTakeThePiercingRateAndCriticalChance) {
    set.WeaponAttDictionary[WeaponAtt::Ptr_DamageRate] = 50;
    set.WeaponAttDictionary[WeaponAtt::Ptr_DamagePercent] = 10;
    set.WeaponAttDictionary[WeaponAtt::Ptr_CritPercent] = 100;
    set.WeaponAttDictionary[WeaponAtt::Crit_Damage] = 300;
    EnemyController* a = Enemy(4);
    EnemyController* b = Enemy(6);
    EnemyController* c = Enemy(8);
    Bullet* bullet = Fire(2, 2);
    world.Advance(0.3, 50);
    EXPECT_EQ(bullet->hitsCount, 3);
    EXPECT_NEAR(a->Hp, 880, 1e-6);
    EXPECT_NEAR(b->Hp, 820, 1e-6);
    EXPECT_NEAR(c->Hp, 820, 1e-6);
}

// Two enemies at 4 and 6, both pierced: the second is reached one step (0.02 s) after the first, so
// a bullet whose hits must lie 0.05 s apart applies only the first.
TEST_F(BulletFixture, AHitTooSoonAfterTheLastIsNotApplied) {
    struct Case {
        float hitInterval;
        double secondHp;
    };
    for (Case c : {Case{0, 900}, Case{0.05f, 1000}}) {
        EnemyController* a = Enemy(4);
        EnemyController* b = Enemy(6);
        Bullet* bullet = Fire(2, 1);
        bullet->hitInterval = c.hitInterval;
        bullet->hitTimer = c.hitInterval;  // as its activation leaves it
        world.Advance(0.3, 50);
        EXPECT_NEAR(a->Hp, 900, 1e-6) << c.hitInterval;
        EXPECT_NEAR(b->Hp, c.secondHp, 1e-6) << c.hitInterval;
        world.DestroyImmediate(a->gameObject());
        world.DestroyImmediate(b->gameObject());
        world.DestroyImmediate(bullet->gameObject());
    }
}

// An "Obstacle" collider with nothing damageable behind it at depth 5, before an enemy at 7. On the
// layer named "ColliderGround" it is the ground: the bullet stops there, hidden, and the enemy is
// spared; on any other layer the bullet ignores it. The first shot flies before the scene has
// named the layer, so the name must be read when the bullet casts, not once.
TEST_F(BulletFixture, TheGroundLayerStopsABulletThatOtherwiseFliesThroughNothing) {
    // The game's own ground layer, unnamed for the first shot: an earlier test in this process may
    // have named it, and the lookup takes the first layer of that name.
    constexpr int kGround = BattleLayers::ColliderGround;
    const std::string before = engine::LayerMask::LayerToName(kGround);
    engine::LayerMask::SetLayerName(kGround, "");
    EnemyController* e = Enemy(7);
    engine::Object* ground = world.CreateObject("Ground");
    ground->transform()->setPosition({0, 0, 5});
    ground->setTag("Obstacle");
    ground->setLayer(kGround);
    ground->AddComponent<engine::BoxCollider>()->size = {2, 2, 0.2f};

    Bullet* first = Fire(1, 0);
    world.Advance(0.3, 50);
    EXPECT_NEAR(e->Hp, 900, 1e-6) << "an unnamed layer is no ground";
    EXPECT_NEAR(first->transform()->position().z, 6.9f, 0.05f);  // it flew on to the enemy
    world.DestroyImmediate(first->gameObject());

    engine::LayerMask::SetLayerName(kGround, BattleLayers::ColliderGroundName);
    Bullet* second = Fire(1, 0);
    world.Advance(0.3, 50);
    engine::LayerMask::SetLayerName(kGround, before);
    EXPECT_NEAR(e->Hp, 900, 1e-6) << "the ground took the shot";
    EXPECT_FALSE(second->isBulletDisplay);
    EXPECT_FALSE(second->isMoving);
    EXPECT_NEAR(second->transform()->position().z, 4.9f, 0.05f);
}

// A reused shot starts its trails afresh wherever they sit below it, inactive ones too, and also a
// trail added after the shot was last reset (an answer "no trail here" must not outlive it).
TEST_F(BulletFixture, ResetClearsEveryTrailBelowTheShot) {
    engine::Object* o = world.CreateObject("Bullet");
    auto* b = o->AddComponent<Bullet>();
    b->damageContext = &ctx;
    b->setEnabled(false);  // only the trails move here
    b->ResetProjectile();
    engine::Object* body = world.CreateObject("Body", o);
    engine::Object* tip = world.CreateObject("Tip", body);
    auto* near = body->AddComponent<engine::TrailRenderer>();
    auto* far = tip->AddComponent<engine::TrailRenderer>();
    for (float z = 1; z <= 3; ++z) {
        o->transform()->setPosition({0, 0, z});
        world.Step(0.02);
    }
    ASSERT_GT(near->positionCount(), 0);
    ASSERT_GT(far->positionCount(), 0);
    tip->SetActive(false);
    b->ResetProjectile();
    EXPECT_EQ(near->positionCount(), 0);
    EXPECT_EQ(far->positionCount(), 0);
}

}  // namespace
