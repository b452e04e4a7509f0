// The flare: it arms at the first hit it reaches, blasts after its fuze with the shipped checker and
// effect, hits what the checker found and nothing by itself, and arms again at every later hit.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "DamageFakes.h"
#include "GameRecorders.h"
#include "ProcessReset.h"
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
#include "projectiles/Bullet_Explosive.h"

namespace {
using projtest::FakeContext;

// Flares fired from z = 0.5 along +z at 100 units a second (2 units a fixed step of 0.02 s, one
// step a frame), every hit worth 100: the shipped flare, checker and blast effect, from a pool.
class FlareFixture : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetProcessState();
        WaterInfo::ResetStatics();
        engine::Random::InitState(7);
        engine::Time::setFixedDeltaTime(0.02f);
        savedRoots = engine::Resources::Roots();
        engine::Resources::SetRoots({LD_CONTENT_DIR});
        engine::Resources::ClearCache();
        world.CreateObject("ObjectPool")->AddComponent<ObjectPool>();
        GlobalTestAccess::ClearSoundRequests();
        ctx.attack = 100;
        ctx.autoAttack = 100;
        row.m_ID = 10;
        row.m_HitNoAmorSfx = "Flare_Blast";
        set->weaponData = &row;
        for (const WeaponAttMeta& m : weaponatt::Table()) set->WeaponAttDictionary[m.key] = 0;
        set->WeaponAttDictionary[WeaponAtt::DamageRate_Light] = 100;
    }
    void TearDown() override {
        BattleManager::ResetStatics();
        WaterInfo::ResetStatics();
        engine::Resources::SetRoots(savedRoots);
        engine::Resources::ClearCache();
        testsupport::ResetProcessState();
    }

    // An enemy whose root and aim point are tagged "Enemy", as the shipped enemies are.
    EnemyController* Enemy(glm::vec3 at, bool aim = true) {
        engine::Object* o = world.CreateObject("Enemy");
        o->setTag("Enemy");
        o->transform()->setPosition(at);
        auto* e = o->AddComponent<EnemyController>();
        e->Hp = e->Hp_Max = 1000;
        if (aim) {
            engine::Object* a = world.CreateObject("AimPoint", o);
            a->setTag("Enemy");
            a->transform()->setLocalPosition({0, 1, 0});
            e->AimPoint = a;
        }
        engine::Object* c = world.CreateObject("Hit", o);
        c->setTag("Enemy");
        c->AddComponent<engine::BoxCollider>()->size = {2, 2, 0.2f};
        return e;
    }
    Bullet_Explosive* Fire(float fuze, float radius, double piercings = 0) {
        set->WeaponAttDictionary[WeaponAtt::Ptr_Rate] = piercings > 0 ? 200 : 0;
        set->WeaponAttDictionary[WeaponAtt::Ptr_MaxNum] = piercings;
        set->WeaponAttDictionary[WeaponAtt::Ptr_DamageRate] = 100;  // a piercing flare's blasts hit in full
        engine::Object* o = ObjectPool::LoadFromResources("WeaponPrefab/Projectile/Bullet_Flare", true);
        EXPECT_TRUE(o);
        o->transform()->setPosition({0, 0, 0.5f});
        o->transform()->setRotation(glm::quat(1, 0, 0, 0));
        auto* f = o->GetComponent<Bullet_Explosive>();
        f->damageContext = &ctx;
        f->ResetProjectile();
        f->initialSpeed = 100;
        f->bulletLifeTime = 5;
        f->fuzeTime = fuze;
        f->radiusOfBlast = radius;
        f->WeaponAttInfoNow = set;
        f->ownerType = OwnerType::AutoWeapon;
        f->ProjectileInitialize(*set, 100, 0, 0);
        return f;
    }
    static int Blasts() {
        int n = 0;
        for (const auto& r : GlobalTestAccess::SoundRequests()) n += r.name == "Flare_Blast";
        return n;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.02);
    }
    // Steps until the flare is armed; answers how many it took.
    int StepsUntilArmed(Bullet_Explosive* f) {
        for (int i = 1; i <= 100; ++i) {
            world.Step(0.02);
            if (f->isFuzeActive) return i;
        }
        return -1;
    }

    engine::World world{std::make_unique<engine::ManualClock>()};
    FakeContext ctx;
    WeaponData row;
    std::shared_ptr<WeaponAttInfo> set = std::make_shared<WeaponAttInfo>();
    std::vector<std::filesystem::path> savedRoots;
};

// Fuze 0: the flare blasts on the step it reaches its target and stops there. The blast of radius
// 2.5 catches the target and a neighbour 1.5 to the side; the enemy 6 to the side is outside. The
// target's only damage is the blast's.
TEST_F(FlareFixture, BlastsOnTheStepItArmsAndHitsOnlyWhatItsCheckerFound) {
    EnemyController* target = Enemy({0, 0, 5});
    EnemyController* near = Enemy({1.5f, 0, 6});
    EnemyController* far = Enemy({6, 0, 5});
    Bullet_Explosive* f = Fire(0, 2.5f);
    ASSERT_GT(StepsUntilArmed(f), 0);
    EXPECT_TRUE(f->isDetonated);
    EXPECT_EQ(Blasts(), 1);
    EXPECT_EQ(target->Hp, 1000);  // the flare's own hit deals nothing
    ASSERT_TRUE(f->explosionEffect);
    EXPECT_EQ(f->explosionEffect->name(), "ExplosionRoundFire");
    ASSERT_TRUE(f->areaChecker);
    Steps(4);  // the checker hands over on its fourth frame
    EXPECT_EQ(target->Hp, 900);
    EXPECT_EQ(near->Hp, 900);
    EXPECT_EQ(far->Hp, 1000);
    EXPECT_FALSE(f->isMoving);
    EXPECT_FALSE(f->isHide);
}

// Fuze 0.25 in fixed steps of 1/64 s: on the arming step the fuze runs twice (the hit and the step),
// so 2/64 has passed; it blasts 14 steps later, once 0.25 has, and the flare goes 110 steps after
// arming, once 1.75 has.
TEST_F(FlareFixture, BlastsAfterItsFuzeAndGoesOneAndAHalfSecondsLater) {
    engine::Time::setFixedDeltaTime(1.0f / 64);
    Enemy({0, 0, 5});
    Bullet_Explosive* f = Fire(0.25f, 2.5f);
    int armed = -1;
    for (int i = 0; i < 100 && armed < 0; ++i) {
        world.Step(1.0 / 64);
        if (f->isFuzeActive) armed = i;
    }
    ASSERT_GE(armed, 0);
    EXPECT_FLOAT_EQ(f->_fuzeTime, 2.0f / 64);
    for (int i = 0; i < 13; ++i) world.Step(1.0 / 64);
    EXPECT_FALSE(f->isDetonated);
    world.Step(1.0 / 64);
    EXPECT_TRUE(f->isDetonated);
    EXPECT_EQ(Blasts(), 1);
    for (int i = 0; i < 95; ++i) world.Step(1.0 / 64);
    EXPECT_FALSE(f->isHide);
    world.Step(1.0 / 64);
    EXPECT_TRUE(f->isHide);
    EXPECT_EQ(Blasts(), 1);
    EXPECT_FALSE(f->isFuzeActive);
    EXPECT_EQ(f->fuzeTime, 0);
}

// A piercing flare passes a first enemy and reaches a second 20 further on: the second hit arms it
// again and, the fuze having run, it blasts again there. Each blast hits its own enemy once.
TEST_F(FlareFixture, AFlareArmedAgainByALaterHitBlastsAgain) {
    EnemyController* first = Enemy({0, 0, 5});
    EnemyController* second = Enemy({0, 0, 25});
    Bullet_Explosive* f = Fire(0, 2.5f, 5);
    ASSERT_GT(StepsUntilArmed(f), 0);
    EXPECT_EQ(Blasts(), 1);
    EXPECT_TRUE(f->isMoving);
    Steps(20);
    EXPECT_EQ(Blasts(), 2);
    Steps(4);
    EXPECT_EQ(first->Hp, 900);
    EXPECT_EQ(second->Hp, 900);
}

// What a blast hits of the list its checker hands over.
TEST_F(FlareFixture, ABlastHitsEnemiesWithAnAimPointAndObstaclesOnly) {
    Bullet_Explosive* f = Fire(0, 2.5f);
    EnemyController* aimed = Enemy({0, 0, 5});
    EnemyController* noAim = Enemy({1, 0, 5}, false);
    // An obstacle: its first collider is tagged "Obstacle".
    engine::Object* crate = world.CreateObject("Crate");
    auto* obstacle = crate->AddComponent<EnemyController>();
    obstacle->Hp = obstacle->Hp_Max = 1000;
    engine::Object* part = world.CreateObject("Body", crate);
    part->setTag("Obstacle");
    part->AddComponent<engine::BoxCollider>();
    // Neither enemy nor obstacle.
    engine::Object* other = world.CreateObject("Other");
    auto* untagged = other->AddComponent<EnemyController>();
    untagged->Hp = untagged->Hp_Max = 1000;
    other->AddComponent<engine::BoxCollider>();
    f->ExplosiveHit(
        {aimed->gameObject(), noAim->gameObject(), crate, other, engine::Handle<engine::Object>()});
    EXPECT_EQ(aimed->Hp, 900);
    EXPECT_EQ(noAim->Hp, 1000);
    EXPECT_EQ(obstacle->Hp, 900);
    EXPECT_EQ(untagged->Hp, 1000);
}

// The blast effect: the underwater one below the water line, the ground decal when the flare lies
// on the ground (the decal is the one kept), and the hero's flare gun (row 10) with a blast skill
// of 50 at scale 1 + 50 / 200.
TEST_F(FlareFixture, TheBlastEffectByWaterGroundAndTheHerosBlastSkill) {
    struct Case {
        float y;
        float waterY;
        OwnerType owner;
        const char* shown;
        float scale;
    };
    set->WeaponAttDictionary[WeaponAtt::SpecValue4] = 50.9;
    for (Case c : {Case{3, -5, OwnerType::AutoWeapon, "ExplosionRoundFire", 1},
                   Case{3, -5, OwnerType::Hero, "ExplosionRoundFire", 1.25f},
                   Case{-1, 0, OwnerType::AutoWeapon, "Poison_Loop", 1},
                   Case{0.05f, -5, OwnerType::AutoWeapon, "TapGround", 1}}) {
        WaterInfo::WaterY = c.waterY;
        Bullet_Explosive* f = Fire(0, 2.5f);
        f->expldEffect_UnderWaterPath = "EnemyPrefab/Effect/Poison_Loop";
        f->expldDecalPath = "WeaponPrefab/TargetEffect/TapGround";
        f->ownerType = c.owner;
        f->ProjectileInitialize(*set, 100, 0, 0);
        f->transform()->setPosition({1, c.y, 8});
        f->CreatExplosiveEffect();
        ASSERT_TRUE(f->explosionEffect) << c.shown;
        EXPECT_EQ(f->explosionEffect->name(), c.shown);
        EXPECT_EQ(f->explosionEffect->transform()->position(), glm::vec3(1, c.y, 8));
        if (std::string(c.shown) == "ExplosionRoundFire") {
            EXPECT_FLOAT_EQ(f->explosionEffect->transform()->localScale().x, c.scale);
        }
        ObjectPool::PutIntoPool(f->gameObject());
    }
}

}  // namespace
