// The minigun's stream, spin and flash; the nail gun's extra nails; the revolver's growing
// bursts; the two rifle kinds' bonuses after a switch.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "WeaponTestSupport.h"
#include "combat/BaseAtt.h"
#include "combat/HeroTeamAtt.h"
#include "enemies/EnemyController.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/CameraShaker.h"
#include "hero/HeroController.h"
#include "projectiles/Explosive_Minigun.h"
#include "ui/BattleCameraShake.h"
#include "weapons/G36Controller.h"
#include "weapons/M4Controller.h"
#include "weapons/MinigunController.h"
#include "weapons/NailController.h"
#include "weapons/RevolverController.h"

using weapontest::GunFixture;

namespace {

WeaponData Gun(int id) {
    WeaponData w;
    w.m_ID = id;
    w.m_AmmoType = 1;
    w.m_RateOfFire = 60;  // one shot a second
    w.m_MagzineCapacity = 30;
    w.m_Ammo = 90;
    w.m_ReloadTime = 1;
    w.m_ShootSfx = w.m_FlySfx = "null";
    return w;
}

class BulletGunKinds : public GunFixture {
protected:
    void TearDown() override {
        HeroController::Active = nullptr;
        HeroTeamAtt::TotalHeroAtt.reset();
        GunFixture::TearDown();
    }
    // The hero holds `w`; its team attack is `attack`.
    void HeroHolds(WeaponController* w, double attack) {
        auto* hero = world->CreateObject("Hero")->AddComponent<HeroController>();
        hero->setEnabled(false);  // only its weapon is read
        HeroController::Active = hero;
        hero->weaponController = w;
        BaseAtt team;
        team.Attack = attack;
        HeroTeamAtt::TotalHeroAtt = team;
    }
    // An enemy in the lane with a body the bullets hit.
    EnemyController* Enemy(float z, double hp) {
        engine::Object* o = world->CreateObject("Enemy");
        o->transform()->setPosition({0, 0, z});
        auto* e = o->AddComponent<EnemyController>();
        e->Hp = e->Hp_Max = hp;
        engine::Object* aim = world->CreateObject("Aim", o);
        aim->transform()->setLocalPosition({0, 1, 0});
        e->AimPoint = aim;
        engine::Object* body = world->CreateObject("Body", o);
        body->setTag("Enemy");
        body->transform()->setLocalPosition({0, 1, 0});
        body->AddComponent<engine::BoxCollider>()->size = {1, 2, 1};
        return e;
    }
};

// --- Minigun ---

// Full spin on the press; after the release 10 x 0.97^n per after-frame until it drops below 3.
TEST_F(BulletGunKinds, TheBarrelsRunDownOverThirtyNineAfterFramesAndStopOnTheFortieth) {
    auto* w = MakeWeapon<MinigunController>();
    engine::Object* barrels = world->CreateObject("Barrels", w->gameObject());
    w->rotatingBarrels = barrels->transform();
    w->rotatingSpeed = 4;
    w->_FireState = 1;
    w->RotatingBarrels();
    EXPECT_TRUE(w->isRotating);
    EXPECT_FLOAT_EQ(w->rotatingSpeed, 10);
    const glm::vec3 side = barrels->transform()->localRotation() * glm::vec3(1, 0, 0);
    EXPECT_NEAR(glm::degrees(std::atan2(side.y, side.x)), 10, 1e-3);  // 10 degrees about its forward axis
    w->_FireState = 2;
    w->RotatingBarrels();
    EXPECT_FLOAT_EQ(w->rotatingSpeed, 10);

    struct After {
        int frame;
        float speed;
    };
    const std::vector<After> table{{1, 9.7f}, {2, 9.409f}, {3, 9.12673f}, {39, 3.04872f}, {40, 0}, {41, 0}};
    w->_FireState = 0;
    int n = 0;
    for (const After& a : table) {
        while (n < a.frame) {
            w->RotatingBarrels();
            ++n;
        }
        EXPECT_NEAR(w->rotatingSpeed, a.speed, 2e-4) << "after-frame " << a.frame;
    }
    EXPECT_FALSE(w->isRotating);
    // Held without a fresh press (the latch is off) the barrels keep running down.
    w->rotatingSpeed = 10;
    w->_FireState = 2;
    w->RotatingBarrels();
    EXPECT_NEAR(w->rotatingSpeed, 9.7f, 1e-5);
}

// Five bullets a shot, one behind the other by a fifth of what a bullet covers in the fire
// interval (1 s x 200 / 5 = 40); each spends a round and counts for the burst, so a burst of 3
// ends with every shot.
TEST_F(BulletGunKinds, AMinigunShotIsAStreamThatSpendsARoundPerBulletAndEndsTheBurst) {
    auto* w = Bound<MinigunController>(Gun(34));
    EXPECT_EQ(w->fireMode, WeaponController::FireMode::Minigun);
    EXPECT_EQ(w->bulletsPerVolley, 5);
    w->defaultBurstInterval = w->defaultBurstIntervalBase = 0.25f;
    Hold(0, 1.5);  // a fire interval after the binding: the press starts the schedule
    Frame(1);
    const auto& log = BulletTestAccess::GivenLog();
    ASSERT_EQ(log.size(), 5u);
    for (size_t i = 0; i < log.size(); ++i) {
        EXPECT_NEAR(log[i].position.z, 0.5f - 40.f * float(i), 1e-3) << i;
        EXPECT_NEAR(log[i].position.x, 0, 1e-4);
    }
    EXPECT_EQ(set->AmmoNow, 25);
    EXPECT_EQ(w->burstCount, 0);  // the burst ended with this shot
    Hold(2, 3);
    const std::vector<float> t = ShotTimes();
    ASSERT_GE(t.size(), 15u);
    EXPECT_NEAR(t[5] - t[0], 1.25f, 1e-4);  // each shot waits the interval and the burst pause
    EXPECT_NEAR(t[10] - t[5], 1.25f, 1e-4);
}

// The flash is taken once and stays with the gun: a release switches its particles off, the
// next shot on again; a new binding drops it.
TEST_F(BulletGunKinds, TheMinigunKeepsOneFlashAndSwitchesItsParticles) {
    WeaponData g = Gun(34);
    g.m_ChargeStep1_MuzzleFlash = "WeaponPrefab/Muzzle/Muzzle_Minigun";
    auto* w = Bound<MinigunController>(g);
    Frame(1);
    engine::Object* flash = w->MuzzleObj.Get();
    ASSERT_NE(flash, nullptr);
    ASSERT_FALSE(w->flashParticles.empty());
    EXPECT_TRUE(w->flashParticles[0]->emitting);
    Frame(0);
    EXPECT_FALSE(w->flashParticles[0]->emitting);
    Hold(0, 1.5);
    Frame(1);
    EXPECT_EQ(w->MuzzleObj.Get(), flash);
    EXPECT_EQ(w->flashParticles.size(), 1u);
    EXPECT_TRUE(w->flashParticles[0]->emitting);
    w->WeaponInitialize(w->weaponDataNow, 0);
    EXPECT_FALSE(w->MuzzleObj);
    EXPECT_TRUE(w->flashParticles.empty());
    EXPECT_FALSE(flash->activeSelf());  // back in the pool
}

TEST_F(BulletGunKinds, EverySpentCaseIsPlacedBehindTheMuzzleAndHangsOnIt) {
    auto* w = Bound<MinigunController>(Gun(34));
    w->muzzlePoint->gameObject()->transform()->setLocalRotation(
        glm::angleAxis(glm::radians(30.f), glm::vec3(0, 1, 0)));
    Frame(1);
    engine::Object* c = nullptr;
    for (int i = 0; i < w->muzzlePoint->childCount(); ++i)
        if (engine::Object* o = w->muzzlePoint->GetChild(i)->gameObject();
            o->name() == "case_ejection_minigun")
            c = o;
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->activeSelf());
    const glm::vec3 m = w->muzzlePoint->position();
    EXPECT_NEAR(glm::distance(c->transform()->position(), m - glm::vec3(0, 0, 1.7f)), 0, 1e-4);
    EXPECT_NEAR(std::abs(glm::dot(c->transform()->rotation(), w->muzzlePoint->rotation())), 1, 1e-5);
}

// (scatter - 3) x 0.05 + 0.05, and above 0.1 a jump to 0.15; no lower threshold.
TEST_F(BulletGunKinds, MinigunShakeFollowsItsOwnRule) {
    engine::Object* camera = world->CreateObject("Camera");
    auto* kit = camera->AddComponent<engine::CameraShaker>();
    camera->AddComponent<BattleCameraShake>();
    world->Step(kFrame);
    auto* w = Bound<MinigunController>(Gun(34));
    struct Case {
        float angle, strength;
    };
    for (const Case& c :
         {Case{3, 0.05f}, Case{4, 0.1f}, Case{4.1f, 0.15f}, Case{3.5f, 0.075f}, Case{12, 0.15f}}) {
        w->scatteringAngle = c.angle;
        w->scatteringAngleAdd = 0;
        w->FireShake();
        EXPECT_GE(kit->shakeCount(), 1u) << c.angle;
        EXPECT_NEAR(kit->globalScale, c.strength, 1e-6) << c.angle;
    }
}

TEST_F(BulletGunKinds, AMinigunWithoutBulletTemplatesStillSpendsItsRounds) {
    WeaponData g = Gun(34);
    g.m_ChargeStep1_Bullet = "WeaponPrefab/Projectile/NoSuchBullet";
    auto* w = Bound<MinigunController>(g);
    Frame(1);
    EXPECT_TRUE(BulletTestAccess::GivenLog().empty());
    EXPECT_EQ(set->AmmoNow, 25);
    EXPECT_EQ(w->burstCount, 0);
}

// A minigun bullet of the hero's weapon 34 that hits bursts, with chance SpecValue1, into the row's
// step-2 shell: at the bullet, no rotation, armed at once, radius 1.5, no gravity, the hero's, with
// a damage rate of SpecValue2 + 100.
TEST_F(BulletGunKinds, TheHerosMinigunBulletsMayBurstWhereTheyHit) {
    struct Case {
        float chance;
        bool held;  // the hero holds the minigun
        bool burst;
    };
    for (const Case& c : {Case{100, true, true}, Case{0, true, false}, Case{100, false, false}}) {
        WeaponData g = Gun(34);
        g.m_SpecValue1 = c.chance;
        g.m_SpecValue2 = 50;
        g.m_DamageLight = 100;
        g.m_ChargeStep2_Bullet = "WeaponPrefab/Projectile/explosive_Minigun";
        auto* w = Bound<MinigunController>(g);
        w->_bulletsPerVolley = w->bulletsPerVolley = 1;
        HeroHolds(c.held ? w : nullptr, 10);
        EnemyController* e = Enemy(10, 1e6);
        w->SetEnemyTarget(e);
        owner->releaseAfterPress = true;
        owner->state = 1;
        std::vector<Explosive_Minigun*> shells;
        for (int f = 0; f < 8 && shells.empty(); ++f) {
            world->Step(kFrame);
            shells = world->FindObjectsOfType<Explosive_Minigun>();
        }
        EXPECT_LT(e->Hp, 1e6) << c.chance << " " << c.held;  // the bullet hit
        ASSERT_EQ(shells.size(), c.burst ? 1u : 0u) << c.chance << " " << c.held;
        if (c.burst) {
            Explosive_Minigun* shell = shells[0];
            EXPECT_FLOAT_EQ(shell->radiusOfBlast, 1.5f);
            EXPECT_EQ(shell->ownerType, OwnerType::Hero);
            EXPECT_FALSE(shell->gameObject()->GetComponent<engine::Rigidbody>()->useGravity);
            EXPECT_NEAR(std::abs(shell->transform()->rotation().w), 1, 1e-6);
            const glm::vec3 at = shell->transform()->position();  // where the bullet was, on its line
            EXPECT_NEAR(at.x, 0, 1e-3);
            EXPECT_NEAR(at.y, 1, 1e-3);
            EXPECT_GE(at.z, 9);
            EXPECT_LE(at.z, 14);
            EXPECT_DOUBLE_EQ(shell->projectileAttInfo.WeaponDamageRate, 150);
        }
        for (auto* x : world->FindObjectsOfType<Explosive_Minigun>(true))
            world->DestroyImmediate(x->gameObject());
        world->DestroyImmediate(e->gameObject());
        world->DestroyImmediate(w->gameObject());
    }
}

// --- Nail gun ---

TEST_F(BulletGunKinds, TheHerosNailGunMayAddTwoTurnedNailsForTwoRounds) {
    struct Case {
        float chance;
        WeaponController::OwnerType owner;
        int loaded;
        size_t nails;
        int left;
    };
    using O = WeaponController::OwnerType;
    for (const Case& c : {Case{100, O::Hero, 30, 3, 27}, Case{100, O::Hero, 2, 3, 0},
                          Case{0, O::Hero, 30, 1, 29}, Case{100, O::AutoWeapon, 30, 1, 29}}) {
        WeaponData g = Gun(51);
        g.m_SpecValue3 = c.chance;
        auto* w = Bound<NailController>(g, c.loaded, c.owner);
        BulletTestAccess::ClearGivenLog();
        w->FireProcess(1);
        const auto& log = BulletTestAccess::GivenLog();
        ASSERT_EQ(log.size(), c.nails) << c.chance << " owner " << int(c.owner);
        EXPECT_EQ(set->AmmoNow, c.left) << c.loaded;
        EXPECT_EQ(w->burstCount, 1);
        std::vector<Bullet*> nails = NewBullets();
        ASSERT_EQ(nails.size(), c.nails);
        for (size_t i = 1; i < nails.size(); ++i) {
            const glm::vec3 d = nails[i]->transform()->rotation() * glm::vec3(0, 0, 1);
            const float yaw = glm::degrees(std::atan2(d.x, d.z));
            EXPECT_LE(std::abs(yaw), 2.0001f);
            EXPECT_NEAR(d.y, 0, 1e-5);
        }
        world->DestroyImmediate(w->gameObject());
    }
}

// --- Revolver ---

// Chance 0: every burst is one shot. Weapon 18 with SpecValue1 100 for the hero: the chance is
// 100 and a burst runs to 6, shot k getting (k - 1) x SpecValue2 more head-shot rate.
TEST_F(BulletGunKinds, RevolverBurstsGrowByChanceAndLaterShotsFindHeads) {
    struct Case {
        int id;
        float specValue1;
        size_t burst;
    };
    for (const Case& c : {Case{18, 100, 6}, Case{18, 0, 1}, Case{19, 100, 1}}) {
        WeaponData g = Gun(c.id);
        g.m_RateOfFire = 600;  // 0.1 s
        g.m_SpecValue1 = c.specValue1;
        g.m_SpecValue2 = 10;
        g.m_HeadShot_Rate = 5;
        auto* w = Bound<RevolverController>(g);
        w->defaultBurstInterval = w->defaultBurstIntervalBase = 1;
        w->SaveDefaultValue();
        NewBullets();  // the shots of the cases before
        std::vector<Bullet*> shots;
        owner->state = 2;
        for (int f = 0; f < 58; ++f) {  // 0.9 s: shorter than one burst pause, longer than six shots
            world->Step(kFrame);
            for (Bullet* b : NewBullets()) shots.push_back(b);
        }
        ASSERT_EQ(shots.size(), c.burst) << c.id << " " << c.specValue1;
        for (size_t k = 0; k < shots.size(); ++k)
            EXPECT_DOUBLE_EQ(shots[k]->projectileAttInfo.Get(WeaponAtt::HeadShot_Rate), 5 + 10.0 * double(k))
                << "shot " << k + 1;
        Hold(0, 2);
        world->DestroyImmediate(w->gameObject());
    }
}

TEST_F(BulletGunKinds, ARevolverNeverRunsPastItsLongestBurst) {
    WeaponData g = Gun(18);
    g.m_SpecValue1 = 100;
    auto* w = Bound<RevolverController>(g);
    w->ComboTimesMax = 3;
    w->SaveDefaultValue();
    w->FixWeaponBySkill();
    for (int shot = 1; shot <= 3; ++shot) {
        w->FireProcess(1);
        EXPECT_EQ(w->burstLength_Revolver, std::min(shot + 1, 3)) << shot;
    }
    EXPECT_EQ(w->_burstLength(), 3);
    w->burstCount = 0;
    w->FireProcess(1);  // a new burst starts over
    EXPECT_EQ(w->burstLength_Revolver, 2);
}

// --- Kinds that set their own rate of fire ---

TEST_F(BulletGunKinds, ARateOfFireOfNoneStillGivesAFiniteInterval) {
    WeaponData g = Gun(18);
    g.m_RateOfFire = 0;
    auto* r = Bound<RevolverController>(g);
    EXPECT_EQ(r->RPM, 1);
    EXPECT_FLOAT_EQ(r->fireInterval, 60);
}

// --- Rifle with the critical bonus ---

TEST_F(BulletGunKinds, TheCriticalRifleFiresSpecialRoundsUntilItsFirstCompletedReload) {
    WeaponData g = Gun(52);
    g.m_SpecValue2 = 30.7f;
    g.m_Crit_Rate = 4;
    auto* w = Bound<G36Controller>(g);
    EXPECT_FLOAT_EQ(w->Cirt_G36, 30);
    w->FireProcess(1);
    std::vector<Bullet*> shots = NewBullets();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->gameObject()->name(), "Bullet_Pistol");  // the row's step-2 bullet
    EXPECT_DOUBLE_EQ(shots[0]->projectileAttInfo.Get(WeaponAtt::Crit_Rate), 34);
    set->AmmoNow = 20;  // not empty: a completed reload ends the bonus all the same
    w->set_reloadingTime(0.25f);
    Hold(0, 0.5);
    EXPECT_EQ(set->AmmoNow, 30);
    EXPECT_FLOAT_EQ(w->Cirt_G36, 0);
    w->FireProcess(1);
    shots = NewBullets();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->gameObject()->name(), "Bullet_Rifle");
    EXPECT_DOUBLE_EQ(shots[0]->projectileAttInfo.Get(WeaponAtt::Crit_Rate), 4);
    w->WeaponInitialize(w->weaponDataNow, 0);  // a switch to it grants the bonus again
    EXPECT_FLOAT_EQ(w->Cirt_G36, 30);
}

// --- Rifle with the special bullets ---

// A critical hit by weapon 24's bullet hands SpecValue1 to the hero's rifle of that row.
TEST_F(BulletGunKinds, ACriticalHitOfWeapon24GivesItsRifleTheHeadShotChance) {
    for (bool held : {true, false}) {
        WeaponData g = Gun(24);
        g.m_SpecValue1 = 15;
        g.m_Crit_Rate = 100;
        g.m_Crit_Damage = 150;
        g.m_DamageLight = 100;
        auto* w = Bound<M4Controller>(g);
        HeroHolds(held ? w : nullptr, 10);
        EnemyController* e = Enemy(10, 1e6);
        w->SetEnemyTarget(e);
        owner->releaseAfterPress = true;
        owner->state = 1;
        for (int f = 0; f < 16; ++f) world->Step(kFrame);
        EXPECT_LT(e->Hp, 1e6);
        EXPECT_FLOAT_EQ(w->HeadShot_M4, held ? 15 : 0) << held;
        world->DestroyImmediate(e->gameObject());
        world->DestroyImmediate(w->gameObject());
    }
}

TEST_F(BulletGunKinds, TheDamageRifleLoadsItsSpecialBulletsAtEverySwitch) {
    struct Case {
        float specValue2;
        int magazine, loaded;
        int count, loadedAfter;
    };
    for (const Case& c : {Case{8, 5, 2, 5, 5}, Case{8, 30, 3, 8, 8}, Case{8, 30, 20, 8, 20},
                          Case{8.9f, 30, 0, 8, 8}, Case{0, 30, 3, 0, 3}}) {
        WeaponData g = Gun(24);
        g.m_MagzineCapacity = float(c.magazine);
        g.m_SpecValue2 = c.specValue2;
        auto* w = Bound<M4Controller>(g, c.loaded);
        EXPECT_EQ(w->SpecBulletCount, c.count) << c.specValue2 << " " << c.magazine << " " << c.loaded;
        EXPECT_EQ(set->AmmoNow, c.loadedAfter) << c.specValue2 << " " << c.magazine << " " << c.loaded;
        world->DestroyImmediate(w->gameObject());
    }
}

TEST_F(BulletGunKinds, TheFirstBulletsAfterASwitchAreSpecialWithMoreDamage) {
    WeaponData g = Gun(24);
    g.m_SpecValue2 = 2;
    g.m_SpecValue3 = 50;
    auto* w = Bound<M4Controller>(g);
    for (int i = 0; i < 3; ++i) w->FireProcess(1);
    const auto& log = BulletTestAccess::GivenLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_FLOAT_EQ(log[0].damageFixRatio, 1.5f);
    EXPECT_FLOAT_EQ(log[1].damageFixRatio, 1.5f);
    EXPECT_FLOAT_EQ(log[2].damageFixRatio, 1);
    std::vector<Bullet*> shots = NewBullets();
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[0]->gameObject()->name(), "Bullet_Pistol");
    EXPECT_EQ(shots[2]->gameObject()->name(), "Bullet_Rifle");
    EXPECT_EQ(w->SpecBulletCount, 0);
}

}  // namespace
