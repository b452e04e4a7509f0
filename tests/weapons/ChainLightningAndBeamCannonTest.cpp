// The chain-lightning emitter and the beam cannon: what each hands its shot, the aim, the step-2
// chance of weapons 31 and 28; the chain turret's damage factor, critical step and boosted shot.
#include <gtest/gtest.h>

#include <glm/gtx/quaternion.hpp>
#include <vector>

#include "../battle/TurretTestSupport.h"
#include "WeaponTestSupport.h"
#include "battle/TurretWeaponController.h"
#include "enemies/EnemyController.h"
#include "hero/HeroController.h"
#include "projectiles/Beam.h"
#include "projectiles/ChainLightningProjectile.h"
#include "weapons/BeamCannonController.h"
#include "weapons/ChainLightningEmitterController.h"
#include "weapons/ChainLightningEmitterController_Turret.h"

using weapontest::WeaponFixture;

namespace {

WeaponData Gun(int id, const char* bullet1, const char* bullet2) {
    WeaponData w;
    w.m_ID = id;
    w.m_AmmoType = 1;
    w.m_RateOfFire = 60;
    w.m_MagzineCapacity = 6;
    w.m_Ammo = 60;
    w.m_ReloadTime = 1;
    w.m_ChargeStep2_DamageRate = 150;
    w.m_ChargeStep1_Bullet = bullet1;
    w.m_ChargeStep2_Bullet = bullet2;
    w.m_ShootSfx = w.m_FlySfx = w.m_OtherSfx2 = "null";
    return w;
}

class EnergyWeapons : public WeaponFixture {
protected:
    template <class T>
    T* Bound(const WeaponData& g) {
        const WeaponData& row = Row(g);
        set = &DeckSlot(0, row, 6, 60);
        T* w = MakeWeapon<T>();
        w->WeaponInitialize(&row, 0);
        return w;
    }
    EnemyController* Enemy(glm::vec3 at) {
        engine::Object* o = world->CreateObject("Enemy");
        o->transform()->setPosition(at);
        auto* e = o->AddComponent<EnemyController>();
        engine::Object* aim = world->CreateObject("Aim", o);
        aim->transform()->setLocalPosition({0, 1, 0});
        e->AimPoint = aim;
        return e;
    }
    template <class T>
    T* Shot() {
        std::vector<T*> all = world->FindObjectsOfType<T>();
        return all.size() == 1 ? all[0] : nullptr;
    }
    WeaponAttInfo* set = nullptr;
};

constexpr const char* kChain1 = "WeaponPrefab/Projectile/ChainLightning";
constexpr const char* kChain2 = "WeaponPrefab/Projectile/ChainLightning_2";
constexpr const char* kBeam1 = "WeaponPrefab/Projectile/Beam";
constexpr const char* kBeam2 = "WeaponPrefab/Projectile/Beam_2";

// Muzzle at (0, 1, 0.5), the target's aim point at (3, 1, 10.5): the chain starts straight at it
// with the weapon's hops plus the whole SpecValue2 and its own band and interval.
TEST_F(EnergyWeapons, ChainEmitterHandsItsShotTheHopsBandStartAndTarget) {
    WeaponData g = Gun(31, kChain1, kChain2);
    g.m_SpecValue2 = 3.7f;
    auto* w = Bound<ChainLightningEmitterController>(g);
    w->checkInterval = 0.25f;
    w->minCheckDistance = 1;
    w->maxCheckDistance = 8;
    EnemyController* e = Enemy({3, 0, 10.5f});
    w->TargetObj = e->gameObject();
    Frame(1);
    auto* s = Shot<ChainLightningProjectile>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->maxCheckNum, 5);
    EXPECT_FLOAT_EQ(s->checkInterval, 0.25f);
    EXPECT_FLOAT_EQ(s->minCheckDistance, 1);
    EXPECT_FLOAT_EQ(s->maxCheckDistance, 8);
    EXPECT_EQ(s->emitPos, glm::vec3(0, 1, 0.5f));
    EXPECT_EQ(s->firstStartObj.Get(), w->muzzlePoint->gameObject());
    EXPECT_EQ(s->firstTargetObj.Get(), e->gameObject());
    EXPECT_FLOAT_EQ(s->damageFixRatio, 1);
    EXPECT_EQ(s->ownerType, OwnerType::Hero);
    EXPECT_EQ(s->WeaponAttInfoNow.get(), set);
    const glm::vec3 fwd = s->transform()->rotation() * glm::vec3(0, 0, 1);
    const glm::vec3 want = glm::normalize(glm::vec3(3, 0, 10));
    EXPECT_NEAR(fwd.x, want.x, 1e-5f);
    EXPECT_NEAR(fwd.y, 0, 1e-5f);
    EXPECT_NEAR(fwd.z, want.z, 1e-5f);
    EXPECT_EQ(set->AmmoNow, 5);
    ASSERT_TRUE(w->MuzzleObj);
    EXPECT_EQ(w->MuzzleObj.Get()->transform()->parent(), w->muzzlePoint.Get());
}

// A target object without an enemy: the chain starts towards its position at muzzle height; with no
// target at all it keeps the world's forward axis.
TEST_F(EnergyWeapons, ChainEmitterAimsAtAPlainTargetLevelAndWithoutOneAlongTheWorldsForward) {
    auto* w = Bound<ChainLightningEmitterController>(Gun(31, kChain1, kChain2));
    engine::Object* post = world->CreateObject("Post");
    post->transform()->setPosition({-4, 5, 3.5f});
    w->TargetObj = post;
    Frame(1);
    auto* s = Shot<ChainLightningProjectile>();
    ASSERT_NE(s, nullptr);
    const glm::vec3 fwd = s->transform()->rotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(fwd.x, -0.8f, 1e-5f);
    EXPECT_NEAR(fwd.y, 0, 1e-5f);
    EXPECT_NEAR(fwd.z, 0.6f, 1e-5f);
    EXPECT_EQ(s->maxCheckNum, 2);

    ObjectPool::PutIntoPool(s->gameObject());
    w->TargetObj.Reset();
    Hold(0, 1.1);
    Frame(1);
    s = Shot<ChainLightningProjectile>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->transform()->rotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(s->firstTargetObj.Get(), nullptr);
}

// The step-2 chance: weapon 31 (chain) and 28 (beam) with SpecValue3 100 always take the step-2
// template and damage rate; without the skill, or on another weapon of the kind, never.
TEST_F(EnergyWeapons, StepTwoChanceOfWeapons31And28) {
    struct Case {
        bool beam;
        int id;
        float specValue3;
        bool step2;
    };
    const Case cases[] = {
        {false, 31, 100, true}, {false, 31, 0, false}, {false, 30, 100, false},
        {true, 28, 100, true},  {true, 28, 0, false},  {true, 40, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + (c.beam ? " beam" : " chain") + " SpecValue " +
                     std::to_string(c.specValue3));
        WeaponData g = c.beam ? Gun(c.id, kBeam1, kBeam2) : Gun(c.id, kChain1, kChain2);
        g.m_SpecValue3 = c.specValue3;
        WeaponController* w = c.beam ? static_cast<WeaponController*>(Bound<BeamCannonController>(g))
                                     : Bound<ChainLightningEmitterController>(g);
        Frame(1);
        ProjectileBase* shot =
            c.beam ? static_cast<ProjectileBase*>(Shot<Beam>()) : Shot<ChainLightningProjectile>();
        ASSERT_NE(shot, nullptr);
        const std::string name = shot->gameObject()->name();
        EXPECT_EQ(name.ends_with("_2"), c.step2) << name;
        EXPECT_FLOAT_EQ(shot->projectileAttInfo.WeaponDamageRate, c.step2 ? 150 : 100);
        if (c.beam) {
            EXPECT_EQ(static_cast<Beam*>(shot)->ChargeStep, c.step2 ? 2 : 1);
        }
        EXPECT_EQ(set->AmmoNow, 5);
        world->DestroyImmediate(shot->gameObject());
        world->DestroyImmediate(w->gameObject());
    }
}

// The beam lies level towards the hero's target's aim point, whoever holds the cannon, and its flash
// with it, unparented; without a hero target both follow the hero's aim direction.
TEST_F(EnergyWeapons, BeamLiesLevelTowardsTheHerosTargetElseAlongItsAimDirection) {
    engine::Object* heroObj = world->CreateObject("Hero");
    auto* hero = heroObj->AddComponent<HeroController>();
    HeroController::Active = hero;
    engine::Object* dir = world->CreateObject("TargetDir", heroObj);
    dir->transform()->setRotation(engine::Transform::QuatFromEuler({0, 90, 0}));
    hero->TargetDir = dir;
    WeaponData g = Gun(28, kBeam1, kBeam2);
    g.m_ChargeStep1_MuzzleFlash = "WeaponPrefab/Muzzle/Muzzle_BeamCannon";
    auto* w = Bound<BeamCannonController>(g);
    EnemyController* e = Enemy({4, 2, 3.5f});  // aim point (4, 3, 3.5), 2 above the muzzle
    hero->EnemyTarget = e;
    Frame(1);
    Beam* b = Shot<Beam>();
    ASSERT_NE(b, nullptr);
    const glm::vec3 fwd = b->transform()->forward();
    EXPECT_NEAR(fwd.x, 0.8f, 1e-5f);
    EXPECT_NEAR(fwd.y, 0, 1e-5f);
    EXPECT_NEAR(fwd.z, 0.6f, 1e-5f);
    EXPECT_EQ(b->emitPos, glm::vec3(0, 1, 0.5f));
    EXPECT_EQ(b->ownerType, OwnerType::Hero);
    ASSERT_TRUE(w->MuzzleObj);
    engine::Object* flash = w->MuzzleObj.Get();
    EXPECT_EQ(flash->transform()->parent(), nullptr);
    EXPECT_EQ(flash->transform()->position(), glm::vec3(0, 1, 0.5f));
    EXPECT_NEAR(flash->transform()->forward().x, 0.8f, 1e-5f);
    EXPECT_EQ(w->targetingRotation, glm::quat(1, 0, 0, 0));

    world->DestroyImmediate(b->gameObject());
    hero->EnemyTarget = nullptr;
    Hold(0, 1.1);
    Frame(1);
    b = Shot<Beam>();
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(b->transform()->forward().x, 1, 1e-5f);
    EXPECT_NEAR(w->MuzzleObj.Get()->transform()->forward().x, 1, 1e-5f);
    HeroController::Active = nullptr;
}

// A missing shot template costs the shot's ammunition and fires nothing.
TEST_F(EnergyWeapons, AMissingShotTemplateSkipsTheShotButSpendsItsAmmunition) {
    for (bool beam : {false, true}) {
        WeaponData g = Gun(beam ? 28 : 31, "WeaponPrefab/Projectile/NoSuchShot", "null");
        WeaponController* w = beam ? static_cast<WeaponController*>(Bound<BeamCannonController>(g))
                                   : Bound<ChainLightningEmitterController>(g);
        Frame(1);
        EXPECT_TRUE(world->FindObjectsOfType<Beam>().empty());
        EXPECT_TRUE(world->FindObjectsOfType<ChainLightningProjectile>().empty());
        EXPECT_EQ(set->AmmoNow, 5) << beam;
        world->DestroyImmediate(w->gameObject());
    }
}

using turrettest::Level;
using turrettest::TurretFixture;

class ChainTurret : public TurretFixture {
protected:
    ChainLightningEmitterController_Turret* Built(int id, int attackAdd, float crit = 0,
                                                  float critDamage = 0) {
        WeaponData& row = TurretRows(id, {{attackAdd, 0, 3}}, "WeaponPrefab/Turret/Turret_ChainLightning");
        row.m_Crit_Rate = crit;
        row.m_Crit_Damage = critDamage;
        row.m_ChargeStep1_Bullet = kChain1;
        row.m_ChargeStep2_Bullet = kChain2;
        row.m_OtherSfx2 = "null";
        TurretWeaponBase* body = Build(Slot(2, 0), id);
        trigger = Trigger(body);
        return dynamic_cast<ChainLightningEmitterController_Turret*>(Gun(body));
    }
    TurretWeaponController* trigger = nullptr;
};

// Level attack 150 and a radar bonus of 20 with no map fix: 1.5 x 1.2 = 1.8, a boosted shot 2.7.
TEST_F(ChainTurret, DamageFactorFromTheTurretAndTheBoost) {
    auto* gun = Built(10501, 150);
    ASSERT_NE(gun, nullptr);
    trigger->AttackAdd = 20;
    struct Case {
        int temp;
        float factor;
    };
    for (Case c : {Case{1, 1.8f}, Case{2, 2.7f}}) {
        gun->ChargeStepIndex_Temp = c.temp;
        gun->GetDamageFixRatio(nullptr, false);
        EXPECT_FLOAT_EQ(gun->DamageFixRatio, c.factor) << c.temp;
    }
    // Without the turret's level row the factor stays 1, boosted or not.
    DataTables::TurretTable->erase(1050101);
    gun->GetDamageFixRatio(nullptr, false);
    EXPECT_FLOAT_EQ(gun->DamageFixRatio, 1);
}

// The boost roll belongs to turret 10501 alone; every boosted answer is a step-2 path. A boosted
// chain gets two more hops and charge step 2; a plain one keeps its hops.
TEST_F(ChainTurret, OnlyTurret10501BoostsAndABoostedChainHopsTwiceMore) {
    auto* other = Built(11001, 100);
    ASSERT_NE(other, nullptr);
    for (int i = 0; i < 100; ++i) {
        EXPECT_FALSE(other->CheckBulletPath());
        EXPECT_EQ(other->ChargeStepIndex_Temp, 1);
    }
    auto* gun = Built(10501, 100);
    ASSERT_NE(gun, nullptr);
    int boosted = 0;
    for (int i = 0; i < 200; ++i) {
        const bool flag = gun->CheckBulletPath();
        EXPECT_EQ(flag, gun->ChargeStepIndex_Temp == 2);
        boosted += flag;
    }
    EXPECT_GT(boosted, 0);
    EXPECT_LT(boosted, 200);

    engine::Object* o = ObjectPool::LoadFromResources(kChain2, true);
    auto* chain = o->GetComponent<ChainLightningProjectile>();
    chain->maxCheckNum = 3;
    gun->ChargeStepIndex_Temp = 2;
    gun->ProjectileInitFinish(chain, true);
    EXPECT_EQ(chain->maxCheckNum, 5);
    EXPECT_EQ(chain->ChargeStepIndex, 2);
    chain->ChargeStepIndex = 1;
    gun->ChargeStepIndex_Temp = 1;
    gun->ProjectileInitFinish(chain, false);
    EXPECT_EQ(chain->maxCheckNum, 5);
    EXPECT_EQ(chain->ChargeStepIndex, 1);
}

// The radars' critical bonuses (10 and 25) land on the turret's chain shot, and its damage factor.
TEST_F(ChainTurret, ItsShotsCarryTheRadarsCriticalBonusesAndTheTurretFactor) {
    auto* gun = Built(11001, 150, 5, 150);  // no boost roll: every shot plain
    ASSERT_NE(gun, nullptr);
    trigger->CritAdd = 10;
    trigger->CritDamageAdd = 25;
    trigger->AttackAdd = 20;
    Enemy(0, 12);
    ChainLightningProjectile* s = nullptr;
    for (int i = 0; i < 200 && !s; ++i) {
        Run(kFrame);
        std::vector<ChainLightningProjectile*> all = world->FindObjectsOfType<ChainLightningProjectile>();
        if (!all.empty()) s = all[0];
    }
    ASSERT_NE(s, nullptr);
    EXPECT_DOUBLE_EQ(s->projectileAttInfo.Get(WeaponAtt::Crit_Rate), 15);
    EXPECT_DOUBLE_EQ(s->projectileAttInfo.Get(WeaponAtt::Crit_Damage), 175);
    EXPECT_FLOAT_EQ(s->damageFixRatio, 1.8f);
    EXPECT_EQ(s->maxCheckNum, 2);
}

}  // namespace
