// The grenade launcher: grenades launched flat towards the aimed point, slower and shorter when
// launched sideways; side grenades, bursts for one round, the charge mode and its bigger blast; the
// special grenade of turret 10801; shots it cannot make are skipped.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../projectiles/DamageFakes.h"
#include "SettingLogTestAccess.h"
#include "WeaponTestSupport.h"
#include "engine/physics/Rigidbody.h"
#include "projectiles/Explosive_LaunchedGrenade.h"
#include "weapons/GrenadeLauncherController.h"
#include "weapons/GrenadeLauncherController_Turret.h"

using weapontest::WeaponFixture;

namespace {

constexpr const char* kGrenade = "WeaponPrefab/Projectile/explosive_LaunchedGrenade";
constexpr const char* kGrenade2 = "WeaponPrefab/Projectile/explosive_LaunchedGrenade_2";

// A launcher row: 480 a minute (0.125 s apart), 6 a load, 60 in reserve.
WeaponData Launcher(int id) {
    WeaponData w;
    w.m_ID = id;
    w.m_AmmoType = 1;
    w.m_RateOfFire = 480;
    w.m_MagzineCapacity = 6;
    w.m_Ammo = 60;
    w.m_ReloadTime = 1;
    w.m_ChargeStep1_Bullet = kGrenade;
    w.m_ChargeStep2_Bullet = kGrenade2;
    w.m_ChargeStep1_MuzzleFlash = w.m_ChargeStep2_MuzzleFlash = "WeaponPrefab/Muzzle/Muzzle_Launcher";
    w.m_ShootSfx = w.m_FlySfx = "null";
    w.m_OtherSfx2 = w.m_OtherSfx3 = "null";
    return w;
}

// Notes when each grenade is set up: the damage factor is asked once per grenade made.
template <class Base>
class Probe : public Base {
public:
    std::vector<float> times;
    void GetDamageFixRatio(engine::Object* OBJ, bool BulletFlag) override {
        Base::GetDamageFixRatio(OBJ, BulletFlag);
        times.push_back(engine::Time::time());
    }
};

class GrenadeLauncherTest : public WeaponFixture {
protected:
    template <class T = Probe<GrenadeLauncherController>>
    T* Bound(const WeaponData& g, OwnerType owner = OwnerType::Hero) {
        const WeaponData& row = Row(g);
        DeckSlot(0, row, 6, 60);
        T* w = MakeWeapon<T>();
        w->WeaponOwnerType = owner;
        w->initialSpeed = 30;
        w->defaultBurstInterval = 0.5f;
        w->WeaponInitialize(&row, 0);
        return w;
    }
    // The grenades in flight, and clears the scene of them after the case.
    std::vector<Explosive_LaunchedGrenade*> Grenades() const {
        return world->FindObjectsOfType<Explosive_LaunchedGrenade>();
    }
    void Clear(WeaponController* w) {
        for (auto* g : Grenades()) world->DestroyImmediate(g->gameObject());
        world->DestroyImmediate(w->gameObject());
    }
    static glm::vec3 Flat(const glm::vec3& v) { return glm::normalize(glm::vec3(v.x, 0, v.z)); }
};

// The muzzle is at (0, 1, 0.5), the launch speed 30 and the flat flight 15. Aimed 60 degrees to the
// side, |v.x| = 0.866 x 30: k = 1 - 0.866 x 0.5 = 0.567, so 17.01 units a second and a flat flight
// of 15 x (1 - 0.2 x 0.433) = 13.70; fully sideways k = 0.5, 15 a second and 13.5.
TEST_F(GrenadeLauncherTest, SidewaysLaunchesFlySlowerAndShorter) {
    struct Case {
        const char* name;
        glm::vec3 target;
        glm::vec3 velocity;
        float straight;
    };
    const float s60 = std::sqrt(3.f) / 2;
    for (const Case& c :
         {Case{"no aim", {0, 0, 0}, {0, 0, 30}, 15}, Case{"straight ahead", {0, 0, 40}, {0, 0, 30}, 15},
          Case{"60 degrees", {20 * s60, 0, 10.5f}, {14.7306f, 0, 8.5048f}, 13.7010f},
          Case{"fully sideways", {-20, 3, 0.5f}, {-15, 0, 0}, 13.5f}}) {
        auto* w = Bound(Launcher(30));
        w->SetPosTarget(c.target);
        w->GrenadeInitialize(1, 0);
        const auto g = Grenades();
        ASSERT_EQ(g.size(), 1u) << c.name;
        EXPECT_NEAR(g[0]->initialVelocity.x, c.velocity.x, 1e-3f) << c.name;
        EXPECT_NEAR(g[0]->initialVelocity.y, c.velocity.y, 1e-3f) << c.name;
        EXPECT_NEAR(g[0]->initialVelocity.z, c.velocity.z, 1e-3f) << c.name;
        EXPECT_NEAR(g[0]->straightFlightDistance, c.straight, 1e-3f) << c.name;
        EXPECT_EQ(g[0]->transform()->position(), glm::vec3(0, 1, 0.5f)) << c.name;
        EXPECT_NEAR(glm::dot(g[0]->transform()->rotation() * glm::vec3(0, 0, 1), Flat(c.velocity)), 1, 1e-5f)
            << c.name;
        const auto* body = g[0]->gameObject()->GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_FALSE(body->useGravity) << c.name;
        EXPECT_FLOAT_EQ(g[0]->radiusOfBlast, 5) << c.name;
        EXPECT_EQ(g[0]->ChargeStepIndex, 1) << c.name;
        EXPECT_EQ(g[0]->ownerType, OwnerType::Hero) << c.name;
        Clear(w);
    }
}

// Weapon 39's side-grenade roll (SpecValue1 100 always wins) adds grenades turned 10 degrees either
// way from the same muzzle: k = 1 - sin 10 / 2 = 0.9132, 27.40 a second, flat flight 14.74. One
// round of ammunition for the pull; other launchers have no side grenades.
TEST_F(GrenadeLauncherTest, SideGrenadesTurnTenDegreesEitherWayForTheSameRound) {
    struct Case {
        int id;
        float chance;
        size_t grenades;
    };
    const float s10 = std::sin(glm::radians(10.f)), c10 = std::cos(glm::radians(10.f));
    for (const Case& c : {Case{39, 100, 3}, Case{39, 0, 1}, Case{29, 100, 1}}) {
        WeaponData g = Launcher(c.id);
        g.m_SpecValue1 = c.chance;
        auto* w = Bound(g);
        w->FireProcess(1);
        const auto shots = Grenades();
        ASSERT_EQ(shots.size(), c.grenades) << c.id << " " << c.chance;
        EXPECT_EQ(w->ammoNow(), 5) << c.id;
        int straight = 0, right = 0, left = 0;
        for (auto* s : shots) {
            EXPECT_EQ(s->transform()->position(), glm::vec3(0, 1, 0.5f));
            const glm::vec3 v = s->initialVelocity;
            if (std::abs(v.x) < 1e-4f) {
                ++straight;
                EXPECT_NEAR(v.z, 30, 1e-3f);
                continue;
            }
            (v.x > 0 ? right : left) += 1;
            EXPECT_NEAR(std::abs(v.x), 27.3953f * s10, 1e-3f);
            EXPECT_NEAR(v.z, 27.3953f * c10, 1e-3f);
            EXPECT_NEAR(s->straightFlightDistance, 14.7395f, 1e-3f);
        }
        EXPECT_EQ(straight, 1);
        EXPECT_EQ(right, int(c.grenades - 1) / 2);
        EXPECT_EQ(left, int(c.grenades - 1) / 2);
        Clear(w);
    }
}

// One pull: the hero's 29 and 30 launch a burst of 3 (SpecValue3 wins) or 2 (SpecValue2 wins)
// grenades 0.125 s apart for one round; other ids and other owners launch one.
TEST_F(GrenadeLauncherTest, BurstsOfTwoOrThreeOnlyForTheHerosTwentyNineAndThirty) {
    struct Case {
        int id;
        OwnerType owner;
        float specValue2, specValue3;
        std::vector<float> after;  // seconds after the first grenade
    };
    for (const Case& c :
         {Case{29, OwnerType::Hero, 0, 100, {0, 0.125f, 0.25f}},
          Case{30, OwnerType::Hero, 100, 0, {0, 0.125f}},
          Case{30, OwnerType::Hero, 100, 100, {0, 0.125f, 0.25f}}, Case{29, OwnerType::Hero, 0, 0, {0}},
          Case{39, OwnerType::Hero, 100, 100, {0}}, Case{29, OwnerType::AutoWeapon, 100, 100, {0}}}) {
        WeaponData g = Launcher(c.id);
        g.m_SpecValue2 = c.specValue2;
        g.m_SpecValue3 = c.specValue3;
        auto* w = Bound(g, c.owner);
        const int before = w->ammoNow();
        Hold(0, 1);  // rested: the pull fires at once
        owner->releaseAfterPress = true;
        Hold(1, 0.4);
        ASSERT_EQ(w->times.size(), c.after.size()) << c.id << " " << c.specValue2 << " " << c.specValue3;
        for (size_t i = 0; i < c.after.size(); ++i)
            EXPECT_NEAR(w->times[i] - w->times[0], c.after[i], 1e-4f) << c.id << " grenade " << i;
        EXPECT_EQ(w->ammoNow(), before - 1) << c.id;
        Clear(w);
    }
}

// A held trigger: a burst of three, the 0.5 s pause, the next burst; one round per burst.
TEST_F(GrenadeLauncherTest, ABurstEndsInThePauseThenTheNextBurstStarts) {
    WeaponData g = Launcher(29);
    g.m_SpecValue3 = 100;
    auto* w = Bound(g);
    Hold(0, 1);
    Frame(1);
    Hold(2, 1.2);
    const std::vector<float> expected{0, 0.125f, 0.25f, 0.875f, 1.0f, 1.125f};
    ASSERT_EQ(w->times.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(w->times[i] - w->times[0], expected[i], 1e-4f) << "grenade " << i;
    EXPECT_EQ(w->ammoNow(), 4);
}

// Weapon 32 charges when its SpecValue2, truncated, is above 0; its charged grenade takes the
// second path, charge step 2 and the blast radius x SpecValue3 (the value itself).
TEST_F(GrenadeLauncherTest, WeaponThirtyTwoChargesAndItsChargedBlastGrows) {
    struct Mode {
        int id;
        float specValue2;
        WeaponController::ShootingMode mode;
    };
    for (const Mode& m : {Mode{32, 1, WeaponController::ShootingMode::TapTimer},
                          Mode{32, 0.9f, WeaponController::ShootingMode::Normal},
                          Mode{29, 5, WeaponController::ShootingMode::Normal}}) {
        WeaponData g = Launcher(m.id);
        g.m_SpecValue2 = m.specValue2;
        auto* w = Bound(g);
        EXPECT_EQ(w->_ShootingMode(), m.mode) << m.id << " " << m.specValue2;
        Clear(w);
    }
    struct Blast {
        int id;
        int step;
        float specValue3;
        float radius;
    };
    for (const Blast& b :
         {Blast{32, 2, 1.5f, 7.5f}, Blast{32, 1, 1.5f, 5}, Blast{32, 2, 0, 5}, Blast{30, 2, 1.5f, 5}}) {
        WeaponData g = Launcher(b.id);
        g.m_SpecValue2 = 10;
        g.m_SpecValue3 = b.specValue3;
        auto* w = Bound(g);
        w->GrenadeInitialize(b.step, 0);
        const auto shots = Grenades();
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_FLOAT_EQ(shots[0]->radiusOfBlast, b.radius)
            << b.id << " step " << b.step << " " << b.specValue3;
        EXPECT_EQ(shots[0]->ChargeStepIndex, b.step);
        EXPECT_EQ(shots[0]->gameObject()->name().find("_2") != std::string::npos, b.step == 2)
            << shots[0]->gameObject()->name();
        Clear(w);
    }
}

// Turret 10801 rolls r in [0, 100) for each grenade: below 10 it launches the second path with
// charge step 2. Other turret launchers never roll.
TEST_F(GrenadeLauncherTest, TurretTenEightHundredOnesRollPicksTheSpecialGrenade) {
    int special = 0, plain = 0;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        engine::Random::InitState(seed);
        const int r = engine::Random::Range(0, 100);
        auto* w = Bound<GrenadeLauncherController_Turret>(Launcher(10801), OwnerType::AutoWeapon);
        engine::Random::InitState(seed);
        w->GrenadeInitialize(1, 0);
        const auto shots = Grenades();
        ASSERT_EQ(shots.size(), 1u);
        const bool rolled = r < 10;
        (rolled ? special : plain) += 1;
        EXPECT_EQ(w->ChargeStepIndex_Temp, rolled ? 2 : 1) << "r " << r;
        EXPECT_EQ(shots[0]->ChargeStepIndex, rolled ? 2 : 1) << "r " << r;
        EXPECT_EQ(shots[0]->gameObject()->name().find("_2") != std::string::npos, rolled) << "r " << r;
        Clear(w);
    }
    EXPECT_GT(special, 0);
    EXPECT_GT(plain, 0);

    engine::Random::InitState(3);
    const int first = engine::Random::Range(0, 100);
    auto* other = Bound<GrenadeLauncherController_Turret>(Launcher(10301), OwnerType::AutoWeapon);
    engine::Random::InitState(3);
    EXPECT_FALSE(other->CheckBulletPath());
    EXPECT_EQ(engine::Random::Range(0, 100), first);  // no draw was made
    EXPECT_EQ(other->ChargeStepIndex_Temp, 1);
}

// A missing template launches nothing and still costs the round; a template without the grenade
// goes back to the pool and is said once by its path.
TEST_F(GrenadeLauncherTest, ShotsItCannotMakeAreSkipped) {
    std::vector<std::string> errors;
    SettingLogTestAccess::SetListener([&](bool isError, std::string_view line) {
        if (isError) errors.emplace_back(line);
    });
    for (const char* path :
         {"WeaponPrefab/Projectile/NoSuchGrenade", "WeaponPrefab/Projectile/Bullet_Rifle"}) {
        WeaponData g = Launcher(30);
        g.m_ChargeStep1_Bullet = path;
        auto* w = Bound(g);
        w->FireProcess(1);
        w->FireProcess(1);
        EXPECT_TRUE(Grenades().empty()) << path;
        EXPECT_TRUE(w->times.empty()) << path;
        EXPECT_EQ(w->ammoNow(), 4) << path;
        Clear(w);
    }
    SettingLogTestAccess::SetListener(nullptr);
    size_t said = 0;
    for (const auto& e : errors) said += e.find("WeaponPrefab/Projectile/Bullet_Rifle") != std::string::npos;
    EXPECT_EQ(said, 1u);
}

// The charged grenade of weapon 32 (charge skill SpecValue2 10, SpecValue4 0.7) dazes a surviving
// enemy with buff 100902; its uncharged grenade adds none.
TEST_F(GrenadeLauncherTest, OnlyWeaponThirtyTwosChargedGrenadeDazes) {
    for (int step : {2, 1}) {
        WeaponData g = Launcher(32);
        g.m_SpecValue2 = 10;
        g.m_SpecValue4 = 0.7f;
        auto* w = Bound(g);
        w->GrenadeInitialize(step, 0);
        const auto shots = Grenades();
        ASSERT_EQ(shots.size(), 1u);
        projtest::FakeTarget enemy;
        EXPECT_EQ(shots[0]->HitEndDosomething(1, &enemy), 1);
        EXPECT_EQ(enemy.added, step == 2 ? std::vector<int>{100902} : std::vector<int>{}) << "step " << step;
        Clear(w);
    }
}

// Weapon 32 held through a full charge of 1 s (steps at 30 % and 90 %) launches its charged
// grenade: the second path, charge step 2 and the blast 5 x 1.5; one charge round spent.
TEST_F(GrenadeLauncherTest, AHeldChargeLaunchesTheChargedGrenade) {
    WeaponData g = Launcher(32);
    g.m_SpecValue2 = 1;
    g.m_SpecValue3 = 1.5f;
    g.m_ChargeTime = 1;
    g.m_Charge_Step1 = 0.3f;
    g.m_Charge_Step2 = 0.9f;
    g.m_ChargeStep1_DamageRate = 100;
    g.m_ChargeStep2_DamageRate = 180;
    g.m_Fire_EnegyCost = g.m_Charg_EnegyCost = 1;
    g.m_ChargeSfx = "null";
    auto* w = Bound(g);
    ASSERT_EQ(w->_ShootingMode(), WeaponController::ShootingMode::TapTimer);
    Hold(0, 1);
    Frame(1);
    Hold(2, 0.5);
    EXPECT_TRUE(Grenades().empty());  // half charged, still held
    Hold(2, 0.5);
    const auto shots = Grenades();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->ChargeStepIndex, 2);
    EXPECT_FLOAT_EQ(shots[0]->radiusOfBlast, 7.5f);
    EXPECT_NE(shots[0]->gameObject()->name().find("_2"), std::string::npos);
    EXPECT_EQ(w->ammoNow(), 5);
}

}  // namespace
