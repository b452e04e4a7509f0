// The hand grenade: the ballistic throw onto the aimed ground point (with a floor on the flight
// time), the throw count with its resets and the two skills that read it, the hand model hidden
// after a throw and while the weapon is empty.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../projectiles/DamageFakes.h"
#include "WeaponTestSupport.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "projectiles/Explosive.h"
#include "weapons/HandGrenadeController.h"

using weapontest::WeaponFixture;

namespace {

constexpr const char* kGrenade = "WeaponPrefab/Projectile/explosive_HandGrenade";
constexpr const char* kGrenade2 = "WeaponPrefab/Projectile/explosive_HandGrenade_2";

// A grenade row: 120 a minute, 3 a load, 30 in reserve.
WeaponData Grenade(int id) {
    WeaponData w;
    w.m_ID = id;
    w.m_AmmoType = 1;
    w.m_RateOfFire = 120;
    w.m_MagzineCapacity = 3;
    w.m_Ammo = 30;
    w.m_ReloadTime = 1;
    w.m_ChargeStep1_Bullet = kGrenade;
    w.m_ChargeStep2_Bullet = kGrenade2;
    w.m_ChargeStep1_MuzzleFlash = w.m_ChargeStep2_MuzzleFlash = "null";
    w.m_ShootSfx = w.m_FlySfx = "null";
    return w;
}

class HandGrenadeTest : public WeaponFixture {
protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        engine::Physics::gravity = {0, -9.81f, 0};
    }
    // The weapon object at (0, 0.5, -0.5), so its muzzle is at (0, 1.5, 0).
    HandGrenadeController* Bound(const WeaponData& g, int loaded = 3) {
        const WeaponData& row = Row(g);
        set = &DeckSlot(0, row, loaded, 30);
        HandGrenadeController* w = MakeWeapon<HandGrenadeController>();
        w->transform()->setPosition({0, 0.5f, -0.5f});
        w->SpeedLimitVector2 = {10, 30};
        w->WeaponInitialize(&row, 0);
        return w;
    }
    std::vector<Explosive*> Thrown() const { return world->FindObjectsOfType<Explosive>(); }
    Explosive* Last() const {
        const auto t = Thrown();
        return t.empty() ? nullptr : t.back();
    }
    void ClearThrown() {
        for (auto* e : Thrown()) world->DestroyImmediate(e->gameObject());
    }
    WeaponAttInfo* set = nullptr;
};

// From a muzzle 1.5 high with speed limits 10 and 30 and gravity -9.81: a point 20 away is thrown
// at flat speed 20 and upward speed 9.81 x 1 / 2 - 1.5 / 1 = 3.405 and lands after 1 s; at 10 or
// less the flat speed is 10, above 30 it is 30. The throw turns towards the point.
TEST_F(HandGrenadeTest, TheThrowLandsOnTheAimedPoint) {
    struct Case {
        glm::vec3 target;
        glm::vec3 velocity;
    };
    for (const Case& c : {Case{{0, 0, 20}, {0, 3.405f, 20}}, Case{{20, 0, 0}, {20, 3.405f, 0}},
                          Case{{0, 0, 10}, {0, 3.405f, 10}},   // t = 1
                          Case{{0, 0, 5}, {0, -0.5475f, 10}},  // t = 0.5: 2.4525 - 3
                          Case{{0, 0, 30}, {0, 3.405f, 30}},   // t = 1
                          Case{{0, 0, 40}, {0, 5.415f, 30}},   // t = 4/3: 6.54 - 1.125
                          Case{{0, 0, 0}, {0, 3.0894f, 10}}}) {
        // No aim: the point (0, 0.5, 9.5), 10 ahead of the weapon object, is |f| = 9.5131 away:
        // t = 0.95131, 9.81 x t / 2 - 1.5 / t = 4.6662 - 1.5768.
        HandGrenadeController* w = Bound(Grenade(60));
        w->SetPosTarget(c.target);
        w->FireProcess(1);
        Explosive* g = Last();
        ASSERT_NE(g, nullptr);
        EXPECT_NEAR(g->initialVelocity.x, c.velocity.x, 1e-3f) << c.target.x << "," << c.target.z;
        EXPECT_NEAR(g->initialVelocity.y, c.velocity.y, 1e-3f) << c.target.x << "," << c.target.z;
        EXPECT_NEAR(g->initialVelocity.z, c.velocity.z, 1e-3f) << c.target.x << "," << c.target.z;
        EXPECT_EQ(g->transform()->position(), glm::vec3(0, 1.5f, 0));
        const auto* body = g->gameObject()->GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->useGravity);
        EXPECT_FLOAT_EQ(g->radiusOfBlast, 5);
        ClearThrown();
        world->DestroyImmediate(w->gameObject());
    }
}

// The default point without an aim: 10 ahead of the weapon object, whatever the muzzle's offset.
TEST_F(HandGrenadeTest, WithoutAnAimThePointIsTenAheadOfTheWeapon) {
    HandGrenadeController* w = Bound(Grenade(60));
    w->transform()->setPosition({2, 0, 4});
    w->HandGrenadeInitialize(1);
    EXPECT_EQ(w->targetPos, glm::vec3(2, 0, 14));
}

// A point right under the muzzle, or no flat speed at all, never gives an endless speed: the flight
// time is held at its floor of 0.05 s, so the throw goes 9.81 x 0.025 - 1.5 / 0.05 = -29.755 up.
TEST_F(HandGrenadeTest, APointUnderTheHandOrNoFlatSpeedGivesAFiniteThrow) {
    struct Case {
        glm::vec2 limits;
        glm::vec3 target;
        float flat;
    };
    for (const Case& c : {Case{{10, 30}, {0, 0.001f, 0}, 10}, Case{{0, 0}, {0, 0, 20}, 0}}) {
        HandGrenadeController* w = Bound(Grenade(60));
        w->SpeedLimitVector2 = c.limits;
        w->transform()->setPosition({0, 0.5f, -0.5f});
        w->targetPos = c.target;
        const glm::vec3 v = w->InitialVelocity();
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
        EXPECT_NEAR(v.y, -29.755f, 1e-3f);
        EXPECT_NEAR(v.z, c.flat, 1e-4f);
        world->DestroyImmediate(w->gameObject());
    }
}

// Weapons 7 and 17 with SpecValue1 30 and SpecValue2 10: factors 1.3, 1.2, 1.1, 1, 1 until the
// next reset; the weapon switch and ResetValue start it over. Other weapons throw at 1.
TEST_F(HandGrenadeTest, TheDamageBonusShrinksWithEveryThrowUntilAReset) {
    enum class Reset { Switch, ResetValue };
    struct Case {
        int id;
        Reset reset;
        std::vector<float> factors;
    };
    for (const Case& c :
         {Case{7, Reset::Switch, {1.3f, 1.2f, 1.1f, 1, 1}},
          Case{17, Reset::ResetValue, {1.3f, 1.2f, 1.1f, 1, 1}}, Case{60, Reset::Switch, {1, 1, 1, 1, 1}}}) {
        WeaponData g = Grenade(c.id);
        g.m_SpecValue1 = 30;
        g.m_SpecValue2 = 10;
        HandGrenadeController* w = Bound(g, 3);
        set->ammoReserveNow = 30;
        for (int round = 0; round < 2; ++round) {
            for (size_t i = 0; i < c.factors.size(); ++i) {
                set->AmmoNow = 3;
                w->FireProcess(1);
                ASSERT_NE(Last(), nullptr);
                EXPECT_FLOAT_EQ(Last()->damageFixRatio, c.factors[i]) << c.id << " throw " << i;
                ClearThrown();
            }
            EXPECT_FLOAT_EQ(w->ShootTimes, 5);
            if (c.reset == Reset::Switch)
                w->ReloadWhenChangeWeapon();
            else
                w->ResetValue();
            EXPECT_FLOAT_EQ(w->ShootTimes, 0) << c.id;
        }
        world->DestroyImmediate(w->gameObject());
    }
}

// Weapon 17 with SpecValue3 40: only the first throw after a reset takes the second path and
// keeps SpecValue3 in its snapshot; later grenades carry 0. Without the value, or for weapon 7,
// every grenade takes the first path and keeps its own value.
TEST_F(HandGrenadeTest, WeaponSeventeensSpecialGrenadeIsOnlyTheFirstAfterAReset) {
    struct Case {
        int id;
        float specValue3;
        std::vector<bool> second;
        std::vector<float> snapshot;
    };
    for (const Case& c : {Case{17, 40, {true, false, false, true}, {40, 0, 0, 40}},
                          Case{17, 0, {false, false, false, false}, {0, 0, 0, 0}},
                          Case{7, 40, {false, false, false, false}, {40, 40, 40, 40}}}) {
        WeaponData g = Grenade(c.id);
        g.m_SpecValue3 = c.specValue3;
        HandGrenadeController* w = Bound(g);
        for (size_t i = 0; i < c.second.size(); ++i) {
            if (i == 3) w->ResetValue();
            set->AmmoNow = 3;
            w->FireProcess(1);
            Explosive* e = Last();
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->gameObject()->name().find("_2") != std::string::npos, c.second[i])
                << c.id << " throw " << i << " " << e->gameObject()->name();
            EXPECT_DOUBLE_EQ(e->projectileAttInfo.Get(WeaponAtt::SpecValue3), c.snapshot[i])
                << c.id << " throw " << i;
            ClearThrown();
        }
        world->DestroyImmediate(w->gameObject());
    }
}

// The hand model: hidden in the frame of the throw, shown timeOfHide (0.5 s) later; a weapon that
// threw its last grenade keeps it hidden until ammunition is back.
TEST_F(HandGrenadeTest, TheHandModelIsHiddenAfterAThrowAndWhileEmpty) {
    for (int loaded : {3, 1}) {
        const WeaponData& row = Row(Grenade(60));
        set = &DeckSlot(0, row, loaded, 0);
        HandGrenadeController* w = MakeWeapon<HandGrenadeController>();
        engine::Object* hand = world->CreateObject("Hand", w->gameObject());
        auto* mesh = world->CreateObject("Mesh", hand)->AddComponent<engine::MeshRenderer>();
        w->hideObj = hand;
        w->timeOfHide = 0.5f;
        w->burstLength = 1;  // one throw a pull, as the shipped template
        w->WeaponInitialize(&row, 0);
        owner->releaseAfterPress = true;
        Frame(1);
        EXPECT_FALSE(mesh->enabled()) << loaded;
        Hold(0, 0.25);
        EXPECT_FALSE(mesh->enabled()) << loaded;
        Hold(0, 0.5);
        EXPECT_EQ(mesh->enabled(), loaded > 1) << loaded;
        if (loaded == 1) {
            set->AmmoNow = 1;
            Frame(0);
            EXPECT_TRUE(mesh->enabled());
        }
        ClearThrown();
        world->DestroyImmediate(w->gameObject());
    }
}

// Weapon 17's special first grenade adds its SpecValue3 buff (here 100601) to a surviving enemy;
// the later grenades, carrying 0, add nothing.
TEST_F(HandGrenadeTest, OnlyTheSpecialFirstGrenadeAddsItsBuff) {
    WeaponData g = Grenade(17);
    g.m_SpecValue3 = 100601;
    HandGrenadeController* w = Bound(g);
    for (int i = 0; i < 2; ++i) {
        set->AmmoNow = 3;
        w->FireProcess(1);
        ASSERT_NE(Last(), nullptr);
        projtest::FakeTarget enemy;
        EXPECT_EQ(Last()->HitEndDosomething(1, &enemy), 1);
        EXPECT_EQ(enemy.added, i == 0 ? std::vector<int>{100601} : std::vector<int>{}) << "throw " << i;
        ClearThrown();
    }
}

}  // namespace
