// The brick (its spin, the special brick's bonus, the barricade repair per hero throw), the
// throwing axe (the throw 3 beyond the point, the frenzy that shortens the interval and its end,
// the rate of fire of at least 1) and the shipped thrower and launcher templates.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "WeaponTestSupport.h"
#include "battle/RoadBlockGroup.h"
#include "engine/physics/Physics.h"
#include "engine/resource/Template.h"
#include "projectiles/Brick.h"
#include "projectiles/Explosive.h"
#include "weapons/BrickController.h"
#include "weapons/GrenadeLauncherController.h"
#include "weapons/GrenadeLauncherController_Turret.h"
#include "weapons/HandGrenadeController_FrozenTurret.h"
#include "weapons/HandGrenadeController_Turret.h"
#include "weapons/ThrowingAxeController.h"

using weapontest::WeaponFixture;

namespace {

WeaponData Thrown(int id, const char* path1, const char* path2) {
    WeaponData w;
    w.m_ID = id;
    w.m_AmmoType = 1;
    w.m_RateOfFire = 120;
    w.m_MagzineCapacity = 50;
    w.m_Ammo = 100;
    w.m_ReloadTime = 1;
    w.m_ChargeStep1_Bullet = path1;
    w.m_ChargeStep2_Bullet = path2;
    w.m_ChargeStep1_MuzzleFlash = w.m_ChargeStep2_MuzzleFlash = "null";
    w.m_ShootSfx = w.m_FlySfx = "null";
    return w;
}
WeaponData BrickRow(int id = 14) {
    return Thrown(id, "WeaponPrefab/Projectile/explosive_Brick", "WeaponPrefab/Projectile/explosive_Brick_2");
}
// The axe flies as any explosive; the hand grenade's shell stands in for its own.
WeaponData AxeRow(int id = 12) {
    return Thrown(id, "WeaponPrefab/Projectile/explosive_HandGrenade",
                  "WeaponPrefab/Projectile/explosive_HandGrenade_2");
}

class BrickAndAxeTest : public WeaponFixture {
protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        engine::Physics::gravity = {0, -9.81f, 0};
    }
    template <class T>
    T* Bound(const WeaponData& g, OwnerType owner = OwnerType::Hero) {
        const WeaponData& row = Row(g);
        set = &DeckSlot(0, row, 50, 100);
        T* w = MakeWeapon<T>();
        w->WeaponOwnerType = owner;
        w->WeaponInitialize(&row, 0);
        return w;
    }
    template <class T>
    std::vector<T*> Shots() const {
        return world->FindObjectsOfType<T>();
    }
    void Clear(WeaponController* w) {
        for (auto* e : Shots<Explosive>()) world->DestroyImmediate(e->gameObject());
        world->DestroyImmediate(w->gameObject());
    }
    WeaponAttInfo* set = nullptr;
};

// SpecValue1 100 makes every brick special: the second path and BrickDamageAdd = SpecValue2;
// otherwise the first path and 0. The spin is about 5 around the vertical axis.
TEST_F(BrickAndAxeTest, ASpecialBrickCarriesTheDamageBonus) {
    struct Case {
        float specValue1, specValue2;
        bool special;
        float add;
    };
    for (const Case& c : {Case{100, 25, true, 25}, Case{100, 0, true, 0}, Case{0, 25, false, 0}}) {
        WeaponData g = BrickRow();
        g.m_SpecValue1 = c.specValue1;
        g.m_SpecValue2 = c.specValue2;
        auto* w = Bound<BrickController>(g);
        w->FireProcess(1);
        const auto bricks = Shots<Brick>();
        ASSERT_EQ(bricks.size(), 1u);
        EXPECT_EQ(bricks[0]->gameObject()->name().find("_2") != std::string::npos, c.special)
            << bricks[0]->gameObject()->name();
        EXPECT_FLOAT_EQ(bricks[0]->BrickDamageAdd, c.add) << c.specValue1 << " " << c.specValue2;
        const glm::vec3 spin = bricks[0]->initialAngularVelocity;
        EXPECT_LE(std::abs(spin.x), 0.1f);
        EXPECT_NEAR(spin.y, 5, 0.1f);
        EXPECT_LE(std::abs(spin.z), 0.1f);
        Clear(w);
    }
}

// SpecValue3 2: each brick the hero throws heals the barricade by 2 % of its maximum of 500, hit or
// not; bricks of other owners heal nothing, nor does a brick without the skill.
TEST_F(BrickAndAxeTest, EveryHeroBrickRepairsTheBarricade) {
    struct Case {
        OwnerType owner;
        float specValue3;
        std::vector<double> hp;  // after each throw
    };
    for (const Case& c :
         {Case{OwnerType::Hero, 2, {310, 320, 330}}, Case{OwnerType::AutoWeapon, 2, {300, 300, 300}},
          Case{OwnerType::Hero, 0, {300, 300, 300}}}) {
        RoadBlockGroup::RoadBlockHpMax = 500;
        RoadBlockGroup::RoadBlockHp = 300;
        WeaponData g = BrickRow();
        g.m_SpecValue3 = c.specValue3;
        auto* w = Bound<BrickController>(g, c.owner);
        for (size_t i = 0; i < c.hp.size(); ++i) {
            w->FireProcess(1);
            EXPECT_DOUBLE_EQ(RoadBlockGroup::RoadBlockHp, c.hp[i]) << int(c.owner) << " throw " << i;
        }
        Clear(w);
    }
}

// With the construction values (3 % a step, at most 5 steps) quick throws bring the factor to
// 0.97, 0.94, 0.91, 0.88, 0.85 and hold it there; weapon 12 with SpecValue1 10 goes on to 0.70;
// a reduction of 30 % a step would pass 0, and the factor stops at 0.05.
TEST_F(BrickAndAxeTest, TheFrenzyShortensTheIntervalStepByStep) {
    struct Case {
        int id;
        float specValue1;
        int reduce;
        std::vector<float> factors;
    };
    for (const Case& c :
         {Case{12, 0, 3, {0.97f, 0.94f, 0.91f, 0.88f, 0.85f, 0.85f, 0.85f}},
          Case{12, 10, 3, {0.97f, 0.94f, 0.91f, 0.88f, 0.85f, 0.82f, 0.79f, 0.76f, 0.73f, 0.70f, 0.70f}},
          Case{40, 10, 3, {0.97f, 0.94f, 0.91f, 0.88f, 0.85f, 0.85f}},
          Case{12, 0, 30, {0.70f, 0.40f, 0.10f, 0.05f, 0.05f, 0.05f}}}) {
        WeaponData g = AxeRow(c.id);
        g.m_SpecValue1 = c.specValue1;
        auto* w = Bound<ThrowingAxeController>(g);
        w->StepTimeReduce = c.reduce;
        EXPECT_FLOAT_EQ(w->_fireInterval(), 0.5f);
        for (size_t i = 0; i < c.factors.size(); ++i) {
            w->FireProcess(1);
            EXPECT_NEAR(w->clickKFireInterval_Axe, c.factors[i], 1e-5f) << c.id << " throw " << i;
            EXPECT_NEAR(w->_fireInterval(), 0.5f * c.factors[i], 1e-5f) << c.id << " throw " << i;
        }
        Clear(w);
    }
}

// Each throw gives 2 s of frenzy. Throws 1.5 s apart keep it growing; after the last, the frenzy
// holds until the time has run out and ends on the next step, also when the frames bring the time
// to exactly 0. Binding the weapon ends it too.
TEST_F(BrickAndAxeTest, APauseOrABindingEndsTheFrenzy) {
    auto* w = Bound<ThrowingAxeController>(AxeRow());
    const WeaponData* row = w->weaponDataNow;
    w->FireProcess(1);
    Hold(0, 1.5);
    w->FireProcess(1);
    EXPECT_NEAR(w->clickKFireInterval_Axe, 0.94f, 1e-5f);
    Hold(0, 1.96875);  // 126 frames: 0.03125 s of frenzy left
    EXPECT_NEAR(w->clickKFireInterval_Axe, 0.94f, 1e-5f);
    EXPECT_EQ(w->frenzyStep, 2);
    Hold(0, 2 * kFrame);  // the time runs out to exactly 0
    EXPECT_FLOAT_EQ(w->frenzyTime, 0);
    EXPECT_EQ(w->frenzyStep, 2);
    Frame(0);  // the next step ends it
    EXPECT_FLOAT_EQ(w->clickKFireInterval_Axe, 1);
    EXPECT_EQ(w->frenzyStep, 0);
    EXPECT_FLOAT_EQ(w->frenzyTime, 0);

    w->clickKFireInterval_Max = 0.9f;
    w->FireProcess(1);
    EXPECT_NEAR(w->clickKFireInterval_Axe, 0.873f, 1e-5f);  // 0.9 x 0.97
    w->WeaponInitialize(row, 0);
    EXPECT_FLOAT_EQ(w->clickKFireInterval_Axe, 0.9f);
    EXPECT_EQ(w->frenzyStep, 0);
    EXPECT_FLOAT_EQ(w->frenzyTime, 0);
}

// A set without a rate of fire binds at 1 a minute instead of an endless interval.
TEST_F(BrickAndAxeTest, TheAxesRateOfFireIsAtLeastOne) {
    WeaponData g = AxeRow();
    g.m_RateOfFire = 0;
    auto* w = Bound<ThrowingAxeController>(g);
    EXPECT_EQ(w->RPM, 1);
    EXPECT_FLOAT_EQ(w->fireInterval, 60);
}

// Speed limits 20 and 40 and a muzzle on the ground: aimed at a point 17 ahead the axe flies
// D = 20, flat 30, up 9.81 x (2/3) / 2 = 3.27; without an aim it goes for the point 30 ahead, so
// D = 33, flat 40, up 9.81 x 0.825 / 2 = 4.0466, landing 40 x 0.825 = 33 ahead. No spin.
TEST_F(BrickAndAxeTest, TheAxeLandsThreeBeyondThePoint) {
    struct Case {
        glm::vec3 target;
        glm::vec3 velocity;
    };
    for (const Case& c : {Case{{0, 0, 17}, {0, 3.27f, 30}}, Case{{0, 0, 0}, {0, 4.04663f, 40}}}) {
        auto* w = Bound<ThrowingAxeController>(AxeRow());
        w->muzzlePoint->setLocalPosition(glm::vec3(0));
        w->SpeedLimitVector2 = {20, 40};
        w->SetPosTarget(c.target);
        w->FireProcess(1);
        const auto axes = Shots<Explosive>();
        ASSERT_EQ(axes.size(), 1u);
        EXPECT_NEAR(axes[0]->initialVelocity.x, c.velocity.x, 1e-3f);
        EXPECT_NEAR(axes[0]->initialVelocity.y, c.velocity.y, 1e-3f);
        EXPECT_NEAR(axes[0]->initialVelocity.z, c.velocity.z, 1e-3f);
        EXPECT_EQ(axes[0]->initialAngularVelocity, glm::vec3(0));
        EXPECT_FLOAT_EQ(w->ShootTimes, 0);  // the axe does not count its throws
        Clear(w);
    }
}

}  // namespace

namespace {

// The shipped thrower and launcher templates carry their kinds, bound to their own parts.
TEST_F(BrickAndAxeTest, TheShippedTemplatesCarryTheirKinds) {
    struct Case {
        const char* path;
        bool (*kind)(const engine::Object*);
        bool hand;  // a hand model to hide
    };
    const Case cases[] = {
        {"WeaponPrefab/Gun/HandGrenade",
         [](const engine::Object* o) {
             auto* w = o->GetComponent<HandGrenadeController>();
             return w && !dynamic_cast<BrickController*>(w) && !dynamic_cast<ThrowingAxeController*>(w);
         },
         true},
        {"WeaponPrefab/Gun/Brick",
         [](const engine::Object* o) { return o->GetComponent<BrickController>() != nullptr; }, true},
        {"WeaponPrefab/Gun/ThrowingAxe",
         [](const engine::Object* o) { return o->GetComponent<ThrowingAxeController>() != nullptr; }, true},
        {"WeaponPrefab/Gun/GrenadeLauncher",
         [](const engine::Object* o) { return o->GetComponent<GrenadeLauncherController>() != nullptr; },
         false},
        {"WeaponPrefab/Turret/Turret_Grenade",
         [](const engine::Object* o) {
             return o->GetComponentInChildren<HandGrenadeController_Turret>() != nullptr;
         },
         false},
        {"WeaponPrefab/Turret/Turret_FrostGrenade",
         [](const engine::Object* o) {
             return o->GetComponentInChildren<HandGrenadeController_FrozenTurret>() != nullptr;
         },
         false},
        {"WeaponPrefab/Turret/Turret_GrenadeLauncher",
         [](const engine::Object* o) {
             return o->GetComponentInChildren<GrenadeLauncherController_Turret>() != nullptr;
         },
         false},
    };
    for (const Case& c : cases) {
        engine::Object* o = engine::Instantiate(c.path);
        ASSERT_NE(o, nullptr) << c.path;
        EXPECT_TRUE(c.kind(o)) << c.path;
        auto* w = o->GetComponentInChildren<WeaponController>();
        ASSERT_NE(w, nullptr) << c.path;
        EXPECT_TRUE(w->muzzlePoint) << c.path;
        if (auto* t = dynamic_cast<HandGrenadeController*>(w)) {
            EXPECT_EQ(bool(t->hideObj), c.hand) << c.path;
            EXPECT_LE(t->SpeedLimitVector2.x, t->SpeedLimitVector2.y) << c.path;
        }
        world->DestroyImmediate(o);
    }
}

}  // namespace
