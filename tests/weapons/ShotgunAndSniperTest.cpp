// The shotgun's fan, its cost and its reload rewards; the sniper rifle's aim time, its refused
// and scattered presses, its level shots at grounded enemies and weapon 36's kill bonus.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "WeaponTestSupport.h"
#include "combat/BaseAtt.h"
#include "combat/HeroTeamAtt.h"
#include "enemies/EnemyController.h"
#include "enemies/Equip_Enemy.h"
#include "engine/physics/BoxCollider.h"
#include "hero/HeroController.h"
#include "ui/SightBead_Sniper.h"
#include "weapons/ShotgunController.h"
#include "weapons/SniperRifleController.h"

using weapontest::GunFixture;
using O = WeaponController::OwnerType;

namespace {

WeaponData Gun(int id) {
    WeaponData w;
    w.m_ID = id;
    w.m_AmmoType = 1;
    w.m_RateOfFire = 60;
    w.m_MagzineCapacity = 30;
    w.m_Ammo = 90;
    w.m_ReloadTime = 1;
    w.m_ShootSfx = w.m_FlySfx = "null";
    w.m_OtherSfx2 = "null";
    return w;
}

class ShotgunAndSniper : public GunFixture {
protected:
    void TearDown() override {
        HeroController::Active = nullptr;
        HeroTeamAtt::TotalHeroAtt.reset();
        GunFixture::TearDown();
    }
    static float Yaw(const Bullet* b) {
        const glm::vec3 d = b->transform()->rotation() * glm::vec3(0, 0, 1);
        return glm::degrees(std::atan2(d.x, d.z));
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
    // A sniper rifle as its template makes it: one shot a burst.
    SniperRifleController* Sniper(const WeaponData& g, O owner = O::Hero) {
        auto* w = Bound<SniperRifleController>(g, 5, owner);
        w->burstLength = w->burstLengthBase = 1;
        return w;
    }
};

// --- Shotgun ---

// A / 2 x (1 - d^|i - c|) / (1 - d^(c - 1)), c = (n + 1) / 2; with d = 1 the pellets are spaced
// evenly.
TEST_F(ShotgunAndSniper, TheFanIsDensestAtItsCentre) {
    struct Case {
        int pellets;
        float width, density;
        std::vector<float> angles;
    };
    const std::vector<Case> table{
        {5, 12, 1.9f, {-6, -2.069f, 0, 2.069f, 6}},
        {6, 12, 1.9f, {-6, -2.443f, -0.571f, 0.571f, 2.443f, 6}},
        {7, 12, 1.9f, {-6, -2.673f, -0.922f, 0, 0.922f, 2.673f, 6}},
        {1, 12, 1.9f, {0}},
        {2, 12, 1.9f, {-6, 6}},
        {4, 12, 1, {-6, -2, 2, 6}},
        {5, 12, 1, {-6, -3, 0, 3, 6}},
        {3, 9, 1, {-4.5f, 0, 4.5f}},
    };
    auto* w = MakeWeapon<ShotgunController>();
    for (const Case& c : table) {
        w->bulletsPerVolley = c.pellets;
        w->volleyScatteringAngle = c.width;
        w->volleyDensity = c.density;
        for (int i = 1; i <= c.pellets; ++i) {
            EXPECT_NEAR(w->VolleyAngle(i), c.angles[size_t(i - 1)], 1e-3)
                << c.pellets << " pellets, d " << c.density << ", pellet " << i;
            const glm::vec3 d = w->VolleyAngleOffset(i) * glm::vec3(0, 0, 1);
            EXPECT_NEAR(glm::degrees(std::atan2(d.x, d.z)), c.angles[size_t(i - 1)], 1e-3);
        }
    }
}

// The pellets fly along the fan, cost one round together and count one shot.
TEST_F(ShotgunAndSniper, AShotFiresTheWholeFanForOneRound) {
    auto* w = Bound<ShotgunController>(Gun(60), 5);
    EXPECT_EQ(w->fireMode, WeaponController::FireMode::Shotgun);
    EXPECT_FLOAT_EQ(w->volleyDensity, 1.9f);
    w->FireProcess(1);
    std::vector<Bullet*> pellets = NewBullets();
    ASSERT_EQ(pellets.size(), 5u);
    std::vector<float> yaws;
    for (const Bullet* p : pellets) yaws.push_back(Yaw(p));
    std::sort(yaws.begin(), yaws.end());
    const std::vector<float> fan{-6, -2.069f, 0, 2.069f, 6};
    for (size_t i = 0; i < yaws.size(); ++i) EXPECT_NEAR(yaws[i], fan[i], 1e-3) << i;
    EXPECT_EQ(set->AmmoNow, 4);
    EXPECT_EQ(w->burstCount, 1);
}

// Hero skills widen the fan by whole pellets and narrow it by percent; an enemy's gun keeps the
// template's fan; an automatic gun keeps the driver's own values.
TEST_F(ShotgunAndSniper, TheFanFollowsTheOwnersSkills) {
    struct Case {
        O owner;
        float specValue1, specValue2;
        int pellets;
        float width;
    };
    for (const Case& c :
         {Case{O::Hero, 2, 25, 7, 9}, Case{O::Hero, 2.7f, 0, 7, 12}, Case{O::Hero, 0, 0, 5, 12},
          Case{O::Enemy, 2, 25, 5, 12}, Case{O::AutoWeapon, 2, 25, 1, 60}}) {
        WeaponData g = Gun(60);
        g.m_SpecValue1 = c.specValue1;
        g.m_SpecValue2 = c.specValue2;
        auto* w = Bound<ShotgunController>(g, 5, c.owner);
        EXPECT_EQ(w->bulletsPerVolley, c.pellets) << int(c.owner) << " " << c.specValue1;
        EXPECT_FLOAT_EQ(w->volleyScatteringAngle, c.width) << int(c.owner) << " " << c.specValue2;
        world->DestroyImmediate(w->gameObject());
    }
}

// Shell by shell: three shells loaded before the shot give every pellet 3 x 10 more head-shot
// rate and 3 x 20 % more bonus damage (x 1.6); the shot after gets neither.
TEST_F(ShotgunAndSniper, ShellsLoadedBeforeAShotStrengthenEveryPellet) {
    WeaponData g = Gun(60);
    g.m_AmmoType = 3;
    g.m_MagzineCapacity = 5;
    g.m_ReloadTime = 0.25f;
    g.m_SpecValue3 = 10;
    g.m_SpecValue4 = 20;
    g.m_HeadShot_Rate = 2;
    auto* w = Bound<ShotgunController>(g, 2);
    set->WeaponAttDictionary[WeaponAtt::DamageRate_Bonus] = 50;
    EXPECT_FLOAT_EQ(w->ReloadDelayTime_ShotGun, 0.5f);
    EXPECT_FLOAT_EQ(w->ShotAfterReloadDelayTime, 0.15f);
    Hold(0, 2.5);  // 0.5 s wait, then three shells of 0.25 s, then the safety time
    ASSERT_EQ(set->AmmoNow, 5);
    EXPECT_EQ(w->ReloadTimes, 3);
    Frame(1);
    std::vector<Bullet*> pellets = NewBullets();
    ASSERT_EQ(pellets.size(), 5u);
    for (Bullet* p : pellets) {
        EXPECT_DOUBLE_EQ(p->projectileAttInfo.Get(WeaponAtt::HeadShot_Rate), 32);
        EXPECT_NEAR(p->projectileAttInfo.Get(WeaponAtt::DamageRate_Bonus), 80, 1e-9);
    }
    EXPECT_EQ(w->ReloadTimes, 0);
    w->FireProcess(1);
    pellets = NewBullets();
    ASSERT_EQ(pellets.size(), 5u);
    EXPECT_DOUBLE_EQ(pellets[0]->projectileAttInfo.Get(WeaponAtt::HeadShot_Rate), 2);
    EXPECT_NEAR(pellets[0]->projectileAttInfo.Get(WeaponAtt::DamageRate_Bonus), 50, 1e-9);
}

TEST_F(ShotgunAndSniper, ASwitchForgetsTheLoadedShells) {
    WeaponData g = Gun(60);
    g.m_AmmoType = 3;
    auto* w = Bound<ShotgunController>(g, 2);
    w->ReloadTimes = 2;
    w->ReloadWhenChangeWeapon();
    EXPECT_EQ(w->ReloadTimes, 0);
    w->ReloadTimes = 2;
    w->ResetValue();
    EXPECT_EQ(w->ReloadTimes, 0);
}

TEST_F(ShotgunAndSniper, AFanWithoutPelletTemplatesStillCostsItsRound) {
    WeaponData g = Gun(60);
    g.m_ChargeStep1_Bullet = "WeaponPrefab/Projectile/NoSuchPellet";
    auto* w = Bound<ShotgunController>(g, 5);
    w->FireProcess(1);
    EXPECT_TRUE(NewBullets().empty());
    EXPECT_EQ(set->AmmoNow, 4);
}

TEST_F(ShotgunAndSniper, AShotgunWithoutARateOfFireStillGetsAFiniteInterval) {
    WeaponData g = Gun(60);
    g.m_RateOfFire = 0;
    auto* w = Bound<ShotgunController>(g, 5);
    EXPECT_EQ(w->RPM, 1);
    EXPECT_FLOAT_EQ(w->fireInterval, 60);
}

// --- Sniper rifle ---

TEST_F(ShotgunAndSniper, TheAimTimeShrinksWithTheHerosSkillButNeverBelowATenth) {
    struct Case {
        O owner;
        float specValue1;
        float aim;
    };
    for (const Case& c :
         {Case{O::Hero, 0, 1.6f}, Case{O::Hero, 50, 0.8f}, Case{O::Hero, 100, 0.1f}, Case{O::Hero, 95, 0.1f},
          Case{O::Enemy, 100, 1.6f}, Case{O::AutoWeapon, 50, 1.6f}}) {
        WeaponData g = Gun(36);
        g.m_SpecValue1 = c.specValue1;
        auto* w = Sniper(g, c.owner);
        EXPECT_NEAR(w->_AimTimeMax(), c.aim, 1e-6) << int(c.owner) << " " << c.specValue1;
        world->DestroyImmediate(w->gameObject());
    }
}

// After a shot, with aim time 1.6: a press at 0.4 s is refused (below 0.48 s), at 0.8 s it fires
// with 10 + 0.8 / 1.6 x 5 = 12.5 degrees of scatter, at 1.6 s and later exactly (1.601 here: the
// clock's float rounding could leave 1.6 a hair short).
TEST_F(ShotgunAndSniper, PressesBeforeTheAimIsOverAreRefusedOrScattered) {
    struct Case {
        float since;
        bool fires;
        float scatter;
    };
    for (const Case& c : {Case{0.4f, false, 0}, Case{0.47f, false, 0}, Case{0.8f, true, 12.5f},
                          Case{1.2f, true, 11.25f}, Case{1.601f, true, 0}, Case{3, true, 0}}) {
        auto* w = Sniper(Gun(37));
        Frame(1);
        Hold(0, 0.25);
        ASSERT_EQ(ShotTimes().size(), 1u);
        const float now = float(engine::Time::time());
        w->set_timeOfLastShot(now + float(kFrame) - c.since);  // the next frame is c.since after the shot
        BulletTestAccess::ClearGivenLog();
        Frame(1);
        const auto& log = BulletTestAccess::GivenLog();
        ASSERT_EQ(log.size(), c.fires ? 1u : 0u) << c.since;
        if (c.fires) {
            EXPECT_NEAR(log[0].scatteringAngle, c.scatter, 1e-3) << c.since;
        }
        Hold(2, 1);  // holding on never fires again: one burst per press
        EXPECT_EQ(BulletTestAccess::GivenLog().size(), c.fires ? 1u : 0u) << c.since;
        Hold(0, 0.25);
        BulletTestAccess::ClearGivenLog();
        world->DestroyImmediate(w->gameObject());
    }
}

TEST_F(ShotgunAndSniper, TheAimIsOverOnceItsTimeHasRunAndTheMarkerShowsHowFar) {
    auto* w = Sniper(Gun(37));
    engine::Object* bead = world->CreateObject("SightBead_Sniper");
    auto* marker = bead->AddComponent<SightBead_Sniper>();
    marker->setEnabled(false);  // the marker's own placing and hiding need the screen layer
    w->SightBeadObj = bead;
    const float now = float(engine::Time::time());
    w->set_timeOfLastShot(now + float(kFrame) - 0.4f);
    world->Step(kFrame);
    EXPECT_NEAR(marker->lastSniper_k, 0.25f, 1e-4);
    EXPECT_FALSE(w->AimOver());
    w->set_timeOfLastShot(float(engine::Time::time()) - 1.6f);
    EXPECT_TRUE(w->AimOver());
}

// A grounded enemy (height below 0.1 and above -0.2) is shot level at its aim point's depth; one
// off the ground along the line to its aim point.
TEST_F(ShotgunAndSniper, GroundedEnemiesAreShotLevel) {
    struct Case {
        float height;
        bool level;
    };
    for (const Case& c : {Case{0.05f, true}, Case{0, true}, Case{-0.1f, true}, Case{0.1f, false},
                          Case{-0.2f, false}, Case{3, false}}) {
        auto* w = Sniper(Gun(37));
        EnemyController* e = Enemy({2, c.height, 20});
        w->TargetObj = e->gameObject();
        w->SetTargetingRotation();
        const glm::vec3 muzzle = w->MuzzlePosition();
        const glm::vec3 aim(2, c.height + 1, 20);
        const glm::vec3 expected =
            glm::normalize((c.level ? glm::vec3(aim.x, muzzle.y, aim.z) : aim) - muzzle);
        EXPECT_GT(glm::dot(w->targetingRotation * glm::vec3(0, 0, 1), expected), 0.99999f) << c.height;
        world->DestroyImmediate(e->gameObject());
        world->DestroyImmediate(w->gameObject());
    }
}

TEST_F(ShotgunAndSniper, ArmourIsAimedAtThroughItsWearerAndOtherTargetsAtTheirPlace) {
    auto* w = Sniper(Gun(37));
    EnemyController* wearer = Enemy({0, 2, 20});
    engine::Object* shield = world->CreateObject("Shield");
    shield->transform()->setPosition({5, 0, 10});
    shield->AddComponent<Equip_Enemy>()->enemyController_Owner = wearer;
    w->TargetObj = shield;
    w->SetTargetingRotation();
    const glm::vec3 muzzle = w->MuzzlePosition();
    EXPECT_GT(
        glm::dot(w->targetingRotation * glm::vec3(0, 0, 1), glm::normalize(glm::vec3(0, 3, 20) - muzzle)),
        0.99999f);
    engine::Object* crate = world->CreateObject("Crate");
    crate->transform()->setPosition({-3, 0, 10});
    w->TargetObj = crate;
    w->SetTargetingRotation();
    EXPECT_GT(
        glm::dot(w->targetingRotation * glm::vec3(0, 0, 1), glm::normalize(glm::vec3(-3, 0, 10) - muzzle)),
        0.99999f);
    w->TargetObj = nullptr;
    w->SetTargetingRotation();
    EXPECT_NEAR(std::abs(w->targetingRotation.w), 1, 1e-6);
}

// Weapon 36: a fully aimed shot is special with SpecValue1 more head-shot rate; an early one is
// ordinary; other sniper rifles never fire special bullets.
TEST_F(ShotgunAndSniper, OnlyWeapon36FiresSpecialBulletsAndOnlyWhenFullyAimed) {
    struct Case {
        int id;
        float since;
        const char* bullet;
        double headShot;
    };
    for (const Case& c :
         {Case{36, 2, "Bullet_Pistol", 25}, Case{36, 1, "Bullet_Rifle", 5}, Case{37, 2, "Bullet_Rifle", 5}}) {
        WeaponData g = Gun(c.id);
        g.m_SpecValue1 = 20;
        g.m_HeadShot_Rate = 5;
        auto* w = Sniper(g);
        Frame(1);
        Hold(0, 0.25);
        NewBullets();
        w->set_timeOfLastShot(float(engine::Time::time()) + float(kFrame) - c.since);
        Frame(1);
        std::vector<Bullet*> shots = NewBullets();
        ASSERT_EQ(shots.size(), 1u) << c.id << " " << c.since;
        EXPECT_EQ(shots[0]->gameObject()->name(), c.bullet) << c.id << " " << c.since;
        EXPECT_DOUBLE_EQ(shots[0]->projectileAttInfo.Get(WeaponAtt::HeadShot_Rate), c.headShot);
        Hold(0, 0.25);
        world->DestroyImmediate(w->gameObject());
    }
}

// A kill by weapon 36 while the hero holds it: the next shot does SpecValue2 percent more and may
// be taken at once; the bonus serves that one shot.
TEST_F(ShotgunAndSniper, AKillByWeapon36ReadiesAStrongerNextShot) {
    WeaponData g = Gun(36);
    g.m_SpecValue2 = 30;
    g.m_DamageLight = 100;
    auto* w = Sniper(g);
    w->initialSpeed = 400;
    engine::Object* heroObj = world->CreateObject("Hero");
    auto* hero = heroObj->AddComponent<HeroController>();
    hero->setEnabled(false);
    HeroController::Active = hero;
    hero->weaponController = w;
    BaseAtt team;
    team.Attack = 1000;
    HeroTeamAtt::TotalHeroAtt = team;
    EnemyController* e = Enemy({0, 0, 20});
    e->Hp = e->Hp_Max = 50;
    engine::Object* body = world->CreateObject("Body", e->gameObject());
    body->setTag("Enemy");
    body->transform()->setLocalPosition({0, 1, 0});
    body->AddComponent<engine::BoxCollider>()->size = {1, 2, 1};
    w->SetEnemyTarget(e);
    owner->releaseAfterPress = true;
    Frame(1);
    const float fired = w->_timeOfLastShot();
    Hold(0, 0.5);
    ASSERT_TRUE(e->IsDead());
    EXPECT_FLOAT_EQ(w->DamgeAddByKill, 30);
    EXPECT_FLOAT_EQ(w->_timeOfLastShot(), fired - 1.6f);
    EXPECT_TRUE(w->AimOver());
    w->TargetObj = nullptr;
    BulletTestAccess::ClearGivenLog();
    w->FireProcess(1);
    w->FireProcess(1);
    const auto& log = BulletTestAccess::GivenLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_FLOAT_EQ(log[0].damageFixRatio, 1.3f);
    EXPECT_FLOAT_EQ(log[1].damageFixRatio, 1);
    w->DamgeAddByKill = 30;
    w->ReloadWhenChangeWeapon();
    EXPECT_FLOAT_EQ(w->DamgeAddByKill, 0);
}

// The hero's automatic fire presses the trigger of weapon 36 only once its aim is over; other
// sniper rifles are pressed at once.
TEST_F(ShotgunAndSniper, TheHerosAutomaticFireWaitsForWeapon36sAim) {
    auto* hero = world->CreateObject("Hero")->AddComponent<HeroController>();
    hero->setEnabled(false);  // its own steps are not wanted here
    HeroController::Active = hero;
    struct Case {
        int id;
        float since;
        bool fires;
    };
    for (const Case& c : {Case{36, 0.5f, false}, Case{36, 1.7f, true}, Case{37, 0.5f, true}}) {
        auto* w = Sniper(Gun(c.id));
        hero->weaponController = w;
        hero->EnemyTarget = Enemy({0, 0, 20});
        hero->FireState = 0;
        w->set_timeOfLastShot(float(engine::Time::time()) - c.since);
        EXPECT_EQ(hero->AutoFire(), c.fires) << c.id << " " << c.since;
        EXPECT_EQ(hero->FireState, c.fires ? 1 : 0) << c.id << " " << c.since;
        hero->weaponController = nullptr;
        world->DestroyImmediate(w->gameObject());
    }
}

}  // namespace
