#include <gtest/gtest.h>

#include "GameRecorders.h"
#include "WeaponTestSupport.h"
#include "combat/HeroAttInfo.h"
#include "enemies/EnemyController.h"
#include "engine/render/CameraShaker.h"
#include "ui/BattleCameraShake.h"

using weapontest::WeaponFixture;

namespace {

class Target : public EnemyController {};

WeaponData Gun(int id) {
    WeaponData w;
    w.m_ID = id;
    w.m_AmmoType = 1;
    w.m_RateOfFire = 480;
    w.m_MagzineCapacity = 30;
    w.m_Ammo = 90;
    w.m_ReloadTime = 2;
    return w;
}

class ShotTest : public WeaponFixture {
protected:
    WeaponController* Bound(const WeaponData& g, int loaded = 30) {
        const WeaponData& row = Row(g);
        set = &DeckSlot(0, row, loaded, 90);
        WeaponController* w = MakeWeapon();
        w->WeaponInitialize(&row, 0);
        return w;
    }
    WeaponAttInfo* set = nullptr;
};

struct ScatterCase {
    float base, add;
    int fireCount, fireStep, halfChances;
    double accuracy, heroAccuracy;
    float expected;
};

class Scatter : public ShotTest, public ::testing::WithParamInterface<ScatterCase> {};

TEST_P(Scatter, GrowsWithTheStringAndShrinksWithAccuracy) {
    const ScatterCase& c = GetParam();
    WeaponController* w = Bound(Gun(50));
    set->WeaponAttDictionary[WeaponAtt::ProbabilityOfHit] = c.accuracy;
    AttClass::heroAttInfo = std::make_shared<HeroAttInfo>();
    AttClass::heroAttInfo->HeroAttDictionary[WeaponAtt::ProbabilityOfHit][50] = c.heroAccuracy;
    w->scatteringAngle = c.base;
    w->scatteringAngleAdd = c.add;
    w->_FireCount = c.fireCount;
    w->FireStep = c.fireStep;
    w->scatteringAngleHalfAddChances = c.halfChances;
    EXPECT_FLOAT_EQ(w->_scatteringAngle(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, Scatter,
                         ::testing::Values(ScatterCase{2, 1, 4, 3, 3, 0, 0, 6},       // full add
                                           ScatterCase{2, 1, 4, 2, 3, 0, 0, 4},       // below: half the add
                                           ScatterCase{2, 1, 4, 3, 3, 50, 0, 3},      // set accuracy 50 %
                                           ScatterCase{2, 1, 4, 3, 3, 50, 20, 2.4f},  // and the hero's 20 %
                                           ScatterCase{0, 2, 10, 8, 3, 0, 0, 20}));

TEST_F(ShotTest, AGunThatNeverPausesCapsItsScatterAtTheTenthShot) {
    WeaponData g = Gun(901);
    const WeaponData& row = Row(g);
    WeaponController* w = MakeWeapon();
    w->WeaponOwnerType = WeaponController::OwnerType::AutoWeapon;
    w->scatteringAngleAdd = 2;
    w->WeaponInitialize(&row, -1);
    w->PrivateAttInfo()->AmmoNow = 30;
    Hold(2, 4);
    EXPECT_GT(w->FireCount, 12);
    EXPECT_EQ(w->_FireCount, 10);
    EXPECT_FLOAT_EQ(w->_scatteringAngle(), 20);
}

struct ShakeCase {
    float angle;
    bool shakes;
    float strength;
};

class Shake : public ShotTest, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(Shake, StrengthFollowsTheScatterWithAJumpAboveATenth) {
    engine::Object* camera = world->CreateObject("Camera");
    auto* kit = camera->AddComponent<engine::CameraShaker>();
    camera->AddComponent<BattleCameraShake>();
    world->Step(kFrame);  // the camera takes the shake role in its Start
    WeaponController* w = Bound(Gun(50));
    w->scatteringAngle = GetParam().angle;
    w->scatteringAngleAdd = 0;
    w->FireShake();
    EXPECT_EQ(kit->shakeCount(), GetParam().shakes ? 1u : 0u);
    if (GetParam().shakes) {
        EXPECT_NEAR(kit->globalScale, GetParam().strength, 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Shake,
                         ::testing::Values(ShakeCase{12, true, 0.09f}, ShakeCase{14, true, 0.15f},
                                           ShakeCase{6, true, 0.03f}, ShakeCase{9, true, 0.06f},
                                           ShakeCase{4, false, 0}, ShakeCase{0, false, 0}));

struct FactorCase {
    const char* name;
    int id;
    int loaded;
    float spec1, spec2, spec3;
    float damageAdd;
    bool flag;
    float expected;
};

class DamageFactor : public ShotTest, public ::testing::WithParamInterface<FactorCase> {};

TEST_P(DamageFactor, WeaponIdsScaleTheirShots) {
    const FactorCase& c = GetParam();
    WeaponData g = Gun(c.id);
    g.m_SpecValue1 = c.spec1;
    g.m_SpecValue2 = c.spec2;
    g.m_SpecValue3 = c.spec3;
    WeaponController* w = Bound(g, c.loaded);
    set->DamageAdd = c.damageAdd;
    w->GetDamageFixRatio(nullptr, c.flag);
    EXPECT_NEAR(w->DamageFixRatio, c.expected, 1e-5);
}

// The magazine holds 30.
INSTANTIATE_TEST_SUITE_P(Table, DamageFactor,
                         ::testing::Values(FactorCase{"LoadedBonus1", 1, 5, 0, 10, 0, 0, false, 1.5f},
                                           FactorCase{"EmptyPartBonus9", 9, 20, 4, 0, 0, 0, false, 1.4f},
                                           FactorCase{"Special2", 2, 30, 5, 50, 0, 0, true, 1.5f},
                                           FactorCase{"Plain2", 2, 30, 5, 50, 0, 0, false, 1},
                                           FactorCase{"Flat15", 15, 30, 25, 0, 0, 0, false, 1.25f},
                                           FactorCase{"Special25", 25, 30, 0, 40, 0, 0, true, 1.4f},
                                           FactorCase{"EmptyPartAndStacks26", 26, 10, 0, 2, 1, 50, false,
                                                      2.1f},
                                           FactorCase{"OtherIds", 50, 5, 9, 9, 9, 9, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShotTest, WeaponsTwoAndFiveFireTheirSpecialShotOnlyWhileEnoughIsLoaded) {
    WeaponData g = Gun(5);
    g.m_SpecValue1 = 5;
    g.m_SpecValue2 = 50;
    WeaponController* w = Bound(g, 5);
    EXPECT_TRUE(w->CheckBulletPath());
    set->AmmoNow = 4;
    EXPECT_FALSE(w->CheckBulletPath());
}

TEST_F(ShotTest, AShotIsSetUpAtTheMuzzleTowardsTheTargetsAimPoint) {
    WeaponController* w = Bound(Gun(50));
    engine::Object* e = world->CreateObject("Enemy");
    e->transform()->setPosition({0, 0, 20});
    Target* t = e->AddComponent<Target>();
    t->AimPointPosition = {0, 1, 20.5f};
    w->SetEnemyTarget(t);
    Frame(1);
    ASSERT_EQ(BulletTestAccess::GivenLog().size(), 1u);
    const Bullet::Given& g = BulletTestAccess::GivenLog()[0];
    EXPECT_EQ(g.weaponId, 50);
    EXPECT_EQ(g.ownerType, 0);
    EXPECT_FLOAT_EQ(g.damageRate, 100);
    EXPECT_EQ(g.position, glm::vec3(0, 1, 0.5f));
    const glm::vec3 dir = g.muzzleDir * glm::vec3(0, 0, 1);
    EXPECT_NEAR(dir.x, 0, 0.2f);  // the recoil may turn it a little sideways
    EXPECT_GT(dir.z, 0.98f);
    EXPECT_EQ(w->ShootTimes_Swich, 1);
    EXPECT_EQ(w->ammoNow(), 29);
}

TEST_F(ShotTest, OnlyTheNewestFlashStaysAndAPauseReturnsIt) {
    WeaponController* w = Bound(Gun(50));
    Hold(2, 0.3);
    ASSERT_GE(ShotTimes().size(), 2u);
    ASSERT_EQ(w->emittedMuzzleObj.size(), 1u);
    engine::Object* flash = w->emittedMuzzleObj[0].Get();
    ASSERT_TRUE(flash);
    EXPECT_TRUE(flash->activeSelf());
    EXPECT_EQ(flash->parent(), w->muzzlePoint->gameObject());
    Hold(0, 0.75);
    EXPECT_TRUE(w->emittedMuzzleObj.empty());
    EXPECT_FALSE(flash->activeSelf());  // back in the pool
}

TEST_F(ShotTest, HitEffectsKeepTheNewestPerTargetAndDropEverythingOlder) {
    WeaponController* w = Bound(Gun(50));
    engine::Object* a = world->CreateObject("A");
    engine::Object* b = world->CreateObject("B");
    auto fx = [&](const char* n, engine::Object* target) {
        engine::Object* o = world->CreateObject(n);
        w->hitEffectList.push_back({o, target});
        return o;
    };
    fx("B0", b);
    fx("A1", a);
    engine::Object* b1 = fx("B1", b);
    engine::Object* a2 = fx("A2", a);
    w->HitEffectsProcess(a);
    ASSERT_EQ(w->hitEffectList.size(), 2u);
    EXPECT_EQ(w->hitEffectList[0].hitEffect.Get(), b1);
    EXPECT_EQ(w->hitEffectList[1].hitEffect.Get(), a2);
}

TEST_F(ShotTest, HitsOnOneObjectCountOnlyAfterTheLeastIntervalAndGoneObjectsLeaveTheList) {
    WeaponController* w = Bound(Gun(50));
    w->minHitInterval = 0.5f;
    engine::Object* a = world->CreateObject("A");
    engine::Object* b = world->CreateObject("B");
    EXPECT_TRUE(w->BulletStatus(a, 1.0f));
    EXPECT_FALSE(w->BulletStatus(a, 1.25f));
    EXPECT_TRUE(w->BulletStatus(b, 1.25f));
    EXPECT_TRUE(w->BulletStatus(a, 1.5f));
    world->DestroyImmediate(b);
    EXPECT_TRUE(w->BulletStatus(a, 2.0f));
    EXPECT_EQ(w->HitObjList.size(), 1u);
}

TEST_F(ShotTest, WeaponTwentySixStacksCriticalAndDamageWithEveryShot) {
    WeaponData g = Gun(26);
    g.m_SpecValue1 = 3;
    g.m_SpecValue3 = 2;
    WeaponController* w = Bound(g);
    w->FireDoSomething();
    w->FireDoSomething();
    EXPECT_FLOAT_EQ(set->CritAdd, 6);
    EXPECT_FLOAT_EQ(set->DamageAdd, 4);
}

}  // namespace
