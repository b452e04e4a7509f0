// One pulse of the lightning emitter: its ray, what it strikes, the stacks it reads from the weapon,
// the damage growth per stack, and weapon 37's barricade repair and buff.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "DamageFakes.h"
#include "battle/BattleManager.h"
#include "battle/RoadBlockGroup.h"
#include "combat/WeaponAttInfo.h"
#include "data/WeaponData.h"
#include "enemies/EnemyController.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "projectiles/Lightning.h"
#include "projectiles/LightningProjectile.h"
#include "weapons/LightningEmitterController.h"

namespace {
using projtest::FakeContext;

// Records the buffs it is given instead of looking them up.
class BuffRecorder : public EnemyController {
public:
    std::vector<int> buffs;
    void AddBuff(int id) override { buffs.push_back(id); }
};

// A lane along +z: enemies of 1000 hit points whose box (tagged "Enemy") and aim point sit one unit
// up, the muzzle at (0, 1, 0). Pulses are worth 100 before the stacks (an automatic gun's shot of
// attack 100 at 100 %). Fixed steps of 0.02 s.
class PulseFixture : public ::testing::Test {
protected:
    void SetUp() override {
        BattleManager::ResetStatics();
        engine::Random::InitState(7);
        engine::Time::setFixedDeltaTime(0.02f);
        ctx.attack = 100;
        ctx.autoAttack = 100;
        row.m_ID = 37;
        set.weaponData = &row;
        for (const WeaponAttMeta& m : weaponatt::Table()) set.WeaponAttDictionary[m.key] = 0;
        set.WeaponAttDictionary[WeaponAtt::DamageRate_Light] = 100;
        set.WeaponAttDictionary[WeaponAtt::DamageRate_Obstacle] = 100;
        // Left unbound, so only the pulses drive its beam here.
        weapon = world.CreateObject("Emitter")->AddComponent<LightningEmitterController>();
    }
    void TearDown() override { BattleManager::ResetStatics(); }

    BuffRecorder* Enemy(float z, double hp = 1000, float x = 0) {
        engine::Object* o = world.CreateObject("Enemy");
        o->setTag("Enemy");
        o->transform()->setPosition({x, 0, z});
        auto* e = o->AddComponent<BuffRecorder>();
        e->Hp = e->Hp_Max = hp;
        e->AimPoint = world.CreateObject("Aim", o);
        e->AimPoint->setTag("Enemy");  // as the enemy templates tag it: strikes go through it
        e->AimPoint->transform()->setLocalPosition({0, 1, 0});
        engine::Object* c = world.CreateObject("Hit", o);
        c->setTag("Enemy");
        c->transform()->setLocalPosition({0, 1, 0});
        c->AddComponent<engine::BoxCollider>()->size = {2, 2, 0.2f};
        return e;
    }
    // An obstacle's part tagged "Obstacle" below its damageable root.
    engine::Object* ObstaclePart(float z, EnemyController** owner = nullptr) {
        engine::Object* o = world.CreateObject("Obstacle");
        o->transform()->setPosition({0, 0, z});
        auto* e = o->AddComponent<EnemyController>();
        e->Hp = e->Hp_Max = 1000;
        e->enemyDamageType = EnemyController::EnemyDamageType::Obstacle;
        engine::Object* part = world.CreateObject("Part", o);
        part->setTag("Obstacle");
        part->transform()->setLocalPosition({0, 1, 0});
        part->AddComponent<engine::BoxCollider>()->size = {2, 2, 0.2f};
        if (owner) *owner = e;
        return part;
    }
    LightningProjectile* Pulse(engine::Object* target, OwnerType owner = OwnerType::AutoWeapon) {
        engine::Object* o = world.CreateObject("Pulse");
        o->transform()->setPosition({0, 1, 0});
        auto* p = o->AddComponent<LightningProjectile>();
        p->damageContext = &ctx;
        p->ResetProjectile();
        p->targetObj = target;
        p->weaponObj = weapon->gameObject();
        p->emitPos = {0, 1, 0};
        p->ownerType = owner;
        p->WeaponAttInfoNow = setOwner;
        p->ProjectileInitialize(set, 100, 0, 0);
        return p;
    }
    // Long enough for one fixed step's check and strike.
    void Step() { world.Advance(0.02, 50); }

    engine::World world{std::make_unique<engine::ManualClock>()};
    FakeContext ctx;
    WeaponData row;
    std::shared_ptr<WeaponAttInfo> setOwner = std::make_shared<WeaponAttInfo>();
    WeaponAttInfo& set = *setOwner;
    LightningEmitterController* weapon = nullptr;
};

// What the ray strikes: the nearest enemy or obstacle between the muzzle and the ray's end, which
// becomes the weapon's target for the beam. Without a living target within z 41 the ray runs 33
// units straight ahead. Each pulse is worth 100.
TEST_F(PulseFixture, StrikesTheNearestEnemyOrObstacleOnItsRay) {
    struct Case {
        const char* what;
        float nearZ;  // an enemy (or obstacle part) on the lane, 0 for none
        bool nearIsObstacle;
        float targetZ;  // the weapon's target, 0 for none
        bool targetDead;
        bool nearStruck;      // else the target is struck
        bool damaged = true;  // hits beyond z 39 deal nothing (the hit dispatch's rule)
    };
    const Case cases[] = {
        {"nearer enemy before the target", 5, false, 10, false, true},
        {"obstacle before the target", 5, true, 10, false, true},
        {"target alone", 0, false, 10, false, false},
        {"target at 39", 0, false, 39, false, false},
        {"target at 41 still aimed at", 0, false, 41, false, false, false},
        {"target beyond 41: straight ahead to an enemy at 20", 20, false, 45, false, true},
        {"dead target: straight ahead to an enemy at 20", 20, false, 10, true, true},
        {"no target: straight ahead to an enemy at 20", 20, false, 0, false, true},
    };
    for (const Case& c : cases) {
        EnemyController* obstacleOwner = nullptr;
        engine::Object* near = nullptr;
        EnemyController* nearEnemy = nullptr;
        if (c.nearZ > 0) {
            if (c.nearIsObstacle) {
                near = ObstaclePart(c.nearZ, &obstacleOwner);
            } else {
                nearEnemy = Enemy(c.nearZ);
                near = nearEnemy->gameObject();
            }
        }
        // A dead body stays out of the lane: its box would block the straight ray.
        EnemyController* target =
            c.targetZ > 0 ? Enemy(c.targetZ, c.targetDead ? 0 : 1000, c.targetDead ? 3.0f : 0.0f) : nullptr;
        LightningProjectile* p = Pulse(target ? target->gameObject() : nullptr);
        Step();
        EnemyController* struck = c.nearStruck ? (c.nearIsObstacle ? obstacleOwner : nearEnemy) : target;
        ASSERT_NE(struck, nullptr) << c.what;
        EXPECT_NEAR(struck->Hp, c.damaged ? 900 : 1000, 1e-6) << c.what;
        if (target && struck != target) {
            EXPECT_EQ(target->Hp, c.targetDead ? 0 : 1000) << c.what;
        }
        engine::Object* expected = c.nearStruck ? near : target->gameObject();
        EXPECT_EQ(weapon->targetObj.Get(), expected) << c.what;
        EXPECT_EQ(p->hitObj.Get(), expected) << c.what;
        EXPECT_EQ(weapon->stacksNow, 1) << c.what;
        for (engine::Object* o : {near ? (c.nearIsObstacle ? near->parent() : near) : nullptr,
                                  target ? target->gameObject() : nullptr, p->gameObject()})
            if (o) world.DestroyImmediate(o);
        weapon->lastObj = nullptr;
    }
}

// A pulse whose ray meets nothing strikes nothing, yet restarts the stacks at 1 with no object,
// clears the weapon's target and still points the beam (at nothing).
TEST_F(PulseFixture, APulseThatMeetsNothingStillCountsAndPointsTheBeam) {
    EnemyController* far = Enemy(45);
    engine::Object* muzzle = world.CreateObject("Beam");
    auto* beam = muzzle->AddComponent<Lightning>();
    beam->setEnabled(false);  // held still, to read what the pulse set
    weapon->MuzzleObj = muzzle;
    weapon->lastObj = far->gameObject();
    weapon->lastObjTime = 0;
    weapon->stacksNow = 4;
    weapon->targetObj = far->gameObject();
    beam->isActive = false;
    beam->Step = 3;
    beam->EndObj = far->gameObject();
    Pulse(far->gameObject());
    Step();
    EXPECT_EQ(far->Hp, 1000);
    EXPECT_EQ(weapon->stacksNow, 1);
    EXPECT_EQ(weapon->lastObj.Get(), nullptr);
    EXPECT_EQ(weapon->targetObj.Get(), nullptr);
    EXPECT_TRUE(beam->isActive);
    EXPECT_EQ(beam->EndObj.Get(), nullptr);
}

// The beam on the weapon's muzzle effect is restarted on what the pulse struck.
TEST_F(PulseFixture, PointsTheWeaponsBeamAtWhatItStruck) {
    EnemyController* e = Enemy(10);
    engine::Object* muzzle = world.CreateObject("Beam");
    auto* beam = muzzle->AddComponent<Lightning>();
    beam->setEnabled(false);  // held still, to read what the pulse set
    weapon->MuzzleObj = muzzle;
    beam->isActive = false;
    beam->Step = 2;
    Pulse(e->gameObject());
    Step();
    EXPECT_TRUE(beam->isActive);
    EXPECT_EQ(beam->Step, 0);
    EXPECT_EQ(beam->EndObj.Get(), e->gameObject());
    EXPECT_NEAR(weapon->hitPos.z, 9.9f, 1e-4);  // the near face of the box
}

// Pulses 0.3 s apart on one enemy: each stack past the first adds (5 + whole SpecValue1) percent,
// so the fifth deals 100 x (1 + 4 x 5 %) = 120 with SpecValue1 0.
TEST_F(PulseFixture, EachStackPastTheFirstAddsItsPercent) {
    struct Case {
        double specValue1;
        std::vector<double> damage;  // pulses 1 to 5
    };
    for (const Case& c : {Case{0, {100, 105, 110, 115, 120}}, Case{5, {100, 110, 120, 130, 140}},
                          Case{2.7, {100, 107, 114, 121, 128}}}) {
        set.WeaponAttDictionary[WeaponAtt::SpecValue1] = c.specValue1;
        EnemyController* e = Enemy(10, 100000);
        for (size_t k = 0; k < c.damage.size(); ++k) {
            const double before = e->Hp;
            Pulse(e->gameObject());
            world.Advance(0.3, 50);
            EXPECT_NEAR(before - e->Hp, c.damage[k], 1e-6) << c.specValue1 << " pulse " << k + 1;
        }
        world.DestroyImmediate(e->gameObject());
        weapon->lastObj = nullptr;
    }
}

// Weapon 37 in the hero's hands with SpecValue3 above 0 repairs the barricade by SpecValue3 x
// min(stacks, whole SpecValue4) percent of its maximum per striking pulse, one stack counting 1.
TEST_F(PulseFixture, Weapon37RepairsTheBarricadeByItsStacks) {
    struct Case {
        int id;
        OwnerType owner;
        double specValue3, specValue4;
        int stacks;
        double gain;  // of a maximum of 1000
    };
    const Case cases[] = {
        {37, OwnerType::Hero, 2, 3, 5, 60},      {37, OwnerType::Hero, 2, 3, 1, 20},
        {37, OwnerType::Hero, 2, 3, 2, 40},      {37, OwnerType::Hero, 2, 3.9, 5, 60},
        {37, OwnerType::Hero, 2, 0, 5, 20},      {37, OwnerType::Hero, 0, 3, 5, 0},
        {37, OwnerType::AutoWeapon, 2, 3, 5, 0}, {36, OwnerType::Hero, 2, 3, 5, 0},
    };
    for (const Case& c : cases) {
        row.m_ID = c.id;
        set.WeaponAttDictionary[WeaponAtt::SpecValue3] = c.specValue3;
        set.WeaponAttDictionary[WeaponAtt::SpecValue4] = c.specValue4;
        RoadBlockGroup::RoadBlockHpMax = 1000;
        RoadBlockGroup::RoadBlockHp = 500;
        EnemyController* e = Enemy(10, 100000);
        weapon->lastObj = e->gameObject();
        weapon->lastObjTime = engine::Time::time();
        weapon->stacksNow = c.stacks - 1;
        LightningProjectile* p = Pulse(e->gameObject(), c.owner);
        Step();
        EXPECT_EQ(p->stacksNum, c.stacks)
            << c.id << " " << c.specValue3 << " " << c.specValue4 << " " << c.stacks;
        EXPECT_NEAR(RoadBlockGroup::RoadBlockHp, 500 + c.gain, 1e-6)
            << c.id << " " << c.specValue3 << " " << c.specValue4 << " " << c.stacks;
        world.DestroyImmediate(e->gameObject());
    }
}

TEST_F(PulseFixture, ABrokenBarricadeIsNotRepaired) {
    set.WeaponAttDictionary[WeaponAtt::SpecValue3] = 2;
    set.WeaponAttDictionary[WeaponAtt::SpecValue4] = 3;
    RoadBlockGroup::RoadBlockHpMax = 1000;
    RoadBlockGroup::RoadBlockHp = 0;
    Pulse(Enemy(10)->gameObject(), OwnerType::Hero);
    Step();
    EXPECT_EQ(RoadBlockGroup::RoadBlockHp, 0);
}

// Weapon 37 marks an enemy that survives its strike with buff 101001; a kill, or another weapon,
// marks nothing.
TEST_F(PulseFixture, Weapon37BuffsTheEnemiesItDoesNotKill) {
    struct Case {
        int id;
        double hp;
        std::vector<int> buffs;
    };
    for (const Case& c : {Case{37, 1000, {101001}}, Case{37, 50, {}}, Case{31, 1000, {}}}) {
        row.m_ID = c.id;
        BuffRecorder* e = Enemy(10, c.hp);
        Pulse(e->gameObject());
        Step();
        EXPECT_LT(e->Hp, c.hp) << c.id;
        EXPECT_EQ(e->buffs, c.buffs) << c.id << " " << c.hp;
        world.DestroyImmediate(e->gameObject());
        weapon->lastObj = nullptr;
    }
}

// One check and one strike per pulse: the pulse then idles and goes at 2 s.
TEST_F(PulseFixture, OneStrikePerPulseThenItHidesAtItsLifeTime) {
    EnemyController* e = Enemy(10);
    LightningProjectile* p = Pulse(e->gameObject());
    world.Advance(1.9, 50);
    EXPECT_NEAR(e->Hp, 900, 1e-6);
    EXPECT_FALSE(p->isHide);
    world.Advance(0.12, 50);
    EXPECT_TRUE(p->isHide);
    EXPECT_NEAR(e->Hp, 900, 1e-6);
}

}  // namespace
