// The energy-ball guns: one homing ball a shot (weapon 38 of the energy minigun sometimes two),
// every SpecValue1-th a big one with its own template, damage rate, flash and sound, and a target
// drawn from the lane or taken from the hero.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WeaponTestSupport.h"
#include "enemies/EnemyController.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraShaker.h"
#include "hero/HeroController.h"
#include "projectiles/Bullet_MinigunEnegy.h"
#include "ui/BattleCameraShake.h"
#include "weapons/LightningBallController.h"
#include "weapons/MinigunEnegyController.h"

using weapontest::WeaponFixture;

namespace {

// 600 shots a minute, balls and flashes from the shipped templates, damage rates 100 and 150.
WeaponData Gun(int id, int aimMode = 1) {
    WeaponData w;
    w.m_ID = id;
    w.m_AimMode = aimMode;
    w.m_AmmoType = 1;
    w.m_RateOfFire = 600;
    w.m_MagzineCapacity = 30;
    w.m_Ammo = 300;
    w.m_ReloadTime = 1;
    w.m_ChargeStep1_DamageRate = 100;
    w.m_ChargeStep2_DamageRate = 150;
    w.m_ChargeStep1_Bullet = "WeaponPrefab/Projectile/Bullet_EnegyBall";
    w.m_ChargeStep2_Bullet = "WeaponPrefab/Projectile/Bullet_EnegyBall_Big";
    w.m_ChargeStep1_MuzzleFlash = "WeaponPrefab/Muzzle/Muzzle_Enegy";
    w.m_ChargeStep2_MuzzleFlash = "WeaponPrefab/Muzzle/Muzzle_Enegy_Big";
    w.m_ShootSfx = w.m_FlySfx = "null";
    w.m_OtherSfx1 = "EnegyShoot";
    w.m_OtherSfx2 = "EnegyShootBig";
    return w;
}

class EnegyBallTest : public WeaponFixture {
protected:
    template <class T>
    T* Bound(const WeaponData& g, int loaded = 30) {
        const WeaponData& row = Row(g);
        set = &DeckSlot(0, row, loaded, 300);
        T* w = MakeWeapon<T>();
        w->WeaponInitialize(&row, 0);
        world->Step(1);
        return w;
    }
    EnemyController* Enemy(glm::vec3 at) {
        engine::Object* o = world->CreateObject("Enemy");
        o->setTag("Enemy");
        o->transform()->setPosition(at);
        auto* e = o->AddComponent<EnemyController>();
        e->Hp = e->Hp_Max = 100;
        BattleManager::enemys.push_back(e);
        return e;
    }
    // The balls in flight, oldest first.
    std::vector<Bullet_MinigunEnegy*> Balls() const {
        std::vector<Bullet_MinigunEnegy*> out;
        for (auto* b : world->FindObjectsOfType<Bullet_MinigunEnegy>())
            if (b->gameObject()->activeSelf()) out.push_back(b);
        return out;
    }
    void ClearBalls() {
        for (auto* b : world->FindObjectsOfType<Bullet_MinigunEnegy>())
            world->DestroyImmediate(b->gameObject());
    }
    std::vector<std::string> PlayedSounds() const {
        std::vector<std::string> out;
        for (const auto& r : GlobalTestAccess::SoundRequests())
            if (r.operation == "PlaySFX") out.push_back(r.name);
        return out;
    }
    // The flash templates hung on the muzzle, in order.
    std::vector<std::string> Flashes(const WeaponController* w) const {
        std::vector<std::string> out;
        for (const auto& c : w->muzzlePoint->gameObject()->children()) out.push_back(c->name());
        return out;
    }

    WeaponAttInfo* set = nullptr;
};

// With SpecValue1 5 and SpecValue2 20.6: balls 1 to 4 normal at rate 100, ball 5 big at 150 + 20,
// then the count starts again; the big shot takes the step-2 flash and sound.
TEST_F(EnegyBallTest, EveryFifthBallIsBig) {
    WeaponData g = Gun(50);
    g.m_SpecValue1 = 5;
    g.m_SpecValue2 = 20.6f;
    auto* w = Bound<MinigunEnegyController>(g);
    GlobalTestAccess::ClearSoundRequests();
    const std::vector<int> counts{1, 2, 3, 4, 0, 1};
    for (size_t i = 0; i < counts.size(); ++i) {
        w->FireProcess(1);
        EXPECT_EQ(w->LightningBallFireCount, counts[i]) << i;
        EXPECT_EQ(w->MuzzleIndex, i == 4 ? 2 : 1) << i;
    }
    const auto balls = Balls();
    ASSERT_EQ(balls.size(), 6u);
    for (size_t i = 0; i < balls.size(); ++i) {
        EXPECT_EQ(balls[i]->gameObject()->name(), i == 4 ? "Bullet_EnegyBall_Big" : "Bullet_EnegyBall") << i;
        EXPECT_EQ(balls[i]->projectileAttInfo.WeaponDamageRate, i == 4 ? 170 : 100) << i;
    }
    EXPECT_EQ(Flashes(w), (std::vector<std::string>{"Muzzle_Enegy", "Muzzle_Enegy", "Muzzle_Enegy",
                                                    "Muzzle_Enegy", "Muzzle_Enegy_Big", "Muzzle_Enegy"}));
    EXPECT_EQ(PlayedSounds(), (std::vector<std::string>{"EnegyShoot", "EnegyShoot", "EnegyShoot",
                                                        "EnegyShoot", "EnegyShootBig", "EnegyShoot"}));
    EXPECT_EQ(w->burstCount, 6);
    EXPECT_EQ(w->ammoNow(), 24);
}

// Weapon 38 of the energy minigun rolls a second ball under the whole SpecValue3; the count at 3
// before the shot makes the first ball normal (4) and the second big (5, then 0). The
// lightning-ball gun never fires two.
TEST_F(EnegyBallTest, WeaponThirtyEightsSecondBallCanBeTheBigOne) {
    struct Case {
        const char* kind;
        int id;
        float specValue3;
        int balls;
        int countAfter;
        int muzzle;
    };
    for (const Case& c : {Case{"minigun", 38, 100, 2, 0, 2}, Case{"minigun", 38, 0, 1, 4, 1},
                          Case{"minigun", 50, 100, 1, 4, 1}, Case{"lightning ball", 38, 100, 1, 4, 1}}) {
        WeaponData g = Gun(c.id);
        g.m_SpecValue1 = 5;
        g.m_SpecValue3 = c.specValue3;
        WeaponController* w = std::string(c.kind) == "minigun"
                                  ? static_cast<WeaponController*>(Bound<MinigunEnegyController>(g))
                                  : Bound<LightningBallController>(g);
        auto count = [&]() -> int& {
            if (auto* m = dynamic_cast<MinigunEnegyController*>(w)) return m->LightningBallFireCount;
            return dynamic_cast<LightningBallController*>(w)->LightningBallFireCount;
        };
        count() = 3;
        w->FireProcess(1);
        const auto balls = Balls();
        ASSERT_EQ(int(balls.size()), c.balls) << c.kind << " " << c.id << " " << c.specValue3;
        EXPECT_EQ(balls[0]->gameObject()->name(), "Bullet_EnegyBall") << c.kind;
        if (c.balls == 2) {
            EXPECT_EQ(balls[1]->gameObject()->name(), "Bullet_EnegyBall_Big");
        }
        EXPECT_EQ(count(), c.countAfter) << c.kind << " " << c.id << " " << c.specValue3;
        EXPECT_EQ(w->ammoNow(), 29) << "one shot's cost whatever the balls";
        EXPECT_EQ(Flashes(w).back(), c.muzzle == 2 ? "Muzzle_Enegy_Big" : "Muzzle_Enegy") << c.kind;
        ClearBalls();
        world->DestroyImmediate(w->gameObject());
    }
}

// Aiming modes other than Auto draw among live enemies below z 39 (the lightning-ball gun only
// within -6 <= x <= 6); Auto takes the hero's live target.
TEST_F(EnegyBallTest, TargetsByAimingMode) {
    EnemyController* far = Enemy({0, 0, 39});
    EnemyController* wide = Enemy({7, 0, 20});
    EnemyController* dead = Enemy({0, 0, 10});
    dead->Hp = 0;
    HeroController* hero = world->CreateObject("Hero")->AddComponent<HeroController>();
    hero->setEnabled(false);
    auto* minigun = Bound<MinigunEnegyController>(Gun(50, 1));
    auto* ball = Bound<LightningBallController>(Gun(51, 1));
    EXPECT_EQ(minigun->GetRandomTarget(), wide);
    EXPECT_EQ(ball->GetRandomTarget(), nullptr);
    EXPECT_EQ(minigun->enemys_Temp.size(), 1u);
    BattleManager::enemys = {far, dead};
    EXPECT_EQ(minigun->GetRandomTarget(), nullptr) << "nothing below z 39 in Front mode";

    auto* automatic = Bound<MinigunEnegyController>(Gun(52, 0));
    EXPECT_EQ(automatic->GetRandomTarget(), nullptr);
    hero->EnemyTarget = dead;
    EXPECT_EQ(automatic->GetRandomTarget(), nullptr);
    hero->EnemyTarget = far;
    EXPECT_EQ(automatic->GetRandomTarget(), far);
}

// Half the driver's shake: above 8 degrees 0.05 + 1 % a degree (0.075 once over 0.1), above 4
// 0.01 + 1 % a degree, halved.
TEST_F(EnegyBallTest, ShakesHalfAsMuchAsTheDriver) {
    struct Case {
        float angle;
        bool shakes;
        float strength;
    };
    for (const Case& c :
         {Case{6, true, 0.015f}, Case{20, true, 0.075f}, Case{10, true, 0.035f}, Case{4, false, 0}}) {
        engine::Object* camera = world->CreateObject("Camera");
        auto* kit = camera->AddComponent<engine::CameraShaker>();
        camera->AddComponent<BattleCameraShake>();
        world->Step(kFrame);  // the camera takes the shake role in its Start
        auto* w = Bound<LightningBallController>(Gun(50));
        w->scatteringAngle = c.angle;
        w->scatteringAngleAdd = 0;
        w->FireShake();
        EXPECT_EQ(kit->shakeCount(), c.shakes ? 1u : 0u) << c.angle;
        if (c.shakes) {
            EXPECT_NEAR(kit->globalScale, c.strength, 1e-6) << c.angle;
        }
        world->DestroyImmediate(w->gameObject());
        world->DestroyImmediate(camera);
    }
}

// A missing ball still costs its ammunition; a missing flash ends the shot after the cost: no
// burst count and no sound.
TEST_F(EnegyBallTest, MissingTemplatesSkipTheirPart) {
    struct Case {
        const char* ball;
        const char* flash;
        int balls, burst, sounds;
    };
    for (const Case& c :
         {Case{"WeaponPrefab/Projectile/NoSuchBall", "WeaponPrefab/Muzzle/Muzzle_Enegy", 0, 1, 1},
          Case{"WeaponPrefab/Projectile/Bullet_EnegyBall", "WeaponPrefab/Muzzle/NoSuchFlash", 1, 0, 0},
          Case{"WeaponPrefab/Projectile/Bullet_Rifle", "WeaponPrefab/Muzzle/Muzzle_Enegy", 0, 1, 1}}) {
        WeaponData g = Gun(50);
        g.m_ChargeStep1_Bullet = c.ball;
        g.m_ChargeStep1_MuzzleFlash = c.flash;
        auto* w = Bound<MinigunEnegyController>(g);
        GlobalTestAccess::ClearSoundRequests();
        w->FireProcess(1);
        EXPECT_EQ(int(Balls().size()), c.balls) << c.ball << " " << c.flash;
        EXPECT_EQ(w->ammoNow(), 29) << c.ball << " " << c.flash;
        EXPECT_EQ(w->burstCount, c.burst) << c.ball << " " << c.flash;
        EXPECT_EQ(int(PlayedSounds().size()), c.sounds) << c.ball << " " << c.flash;
        ClearBalls();
        world->DestroyImmediate(w->gameObject());
    }
}

// A ball leaves from the muzzle towards the enemy's aim point flattened onto the ground plane.
TEST_F(EnegyBallTest, BallsLeaveLevelTowardsTheTarget) {
    auto* w = Bound<MinigunEnegyController>(Gun(50, 1));
    EnemyController* e = Enemy({3, 0, 4.5f});
    e->AimPoint = world->CreateObject("Aim", e->gameObject());
    e->AimPoint->transform()->setLocalPosition({0, 3, 0});
    w->SetEnemyTarget(e);
    w->scatteringAngle = 0;
    w->initialSpeed = 10;
    w->FireProcess(1);
    // Muzzle at (0, 1, 0.5): towards (3, 1, 4.5), a 3-4-5 triangle.
    EXPECT_NEAR(w->initialVelocity.x, 6, 1e-4);
    EXPECT_NEAR(w->initialVelocity.y, 0, 1e-4);
    EXPECT_NEAR(w->initialVelocity.z, 8, 1e-4);
    ASSERT_EQ(Balls().size(), 1u);
    EXPECT_EQ(Balls()[0]->EnemyTarget.Get(), e);
}

}  // namespace
