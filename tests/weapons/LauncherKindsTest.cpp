// The rocket launcher (flat aim, one ammunition per burst, weapon 35's salvo and damage share) and
// the acid launcher (jittered charges, extra charges at the nearest further enemies).
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtx/quaternion.hpp>
#include <vector>

#include "WeaponTestSupport.h"
#include "enemies/EnemyController.h"
#include "projectiles/Explosive_LiquidAcid.h"
#include "projectiles/Explosive_Rocket.h"
#include "weapons/LiquidAcidLauncherController.h"
#include "weapons/RocketLauncherController.h"

using weapontest::WeaponFixture;

namespace {

// 640 shots a minute: six frames of 1/64 s between the shots of a burst.
WeaponData Launcher(int id, const char* bullet) {
    WeaponData w;
    w.m_ID = id;
    w.m_AmmoType = 1;
    w.m_RateOfFire = 640;
    w.m_MagzineCapacity = 6;
    w.m_Ammo = 60;
    w.m_ReloadTime = 2;
    w.m_ChargeStep1_Bullet = bullet;
    w.m_ChargeStep1_MuzzleFlash = "WeaponPrefab/Muzzle/Muzzle_Rocket";
    w.m_ShootSfx = w.m_FlySfx = "null";
    return w;
}

// An acid launcher whose further enemies are given, as the hero's list would give them.
class LaneAcidLauncher : public LiquidAcidLauncherController {
public:
    std::vector<EnemyController*> further;
    std::vector<engine::Handle<EnemyController>> GetEnemyTargetList() override {
        return {further.begin(), further.end()};
    }
};

class LauncherTest : public WeaponFixture {
protected:
    template <class T>
    T* Bound(const WeaponData& g, OwnerType owner = OwnerType::Hero) {
        const WeaponData& row = Row(g);
        set = &DeckSlot(0, row, 6, 60);
        T* w = MakeWeapon<T>();
        w->WeaponOwnerType = owner;
        w->initialSpeed = 12;
        w->burstLength = 1;
        w->defaultBurstInterval = 0.5f;
        w->WeaponInitialize(&row, 0);
        return w;
    }
    EnemyController* Enemy(glm::vec3 at) {
        engine::Object* o = world->CreateObject("Enemy");
        o->transform()->setPosition(at);
        auto* e = o->AddComponent<EnemyController>();
        e->Hp = e->Hp_Max = 100;
        engine::Object* aim = world->CreateObject("Aim", o);
        aim->transform()->setLocalPosition({0, 1, 0});
        e->AimPoint = aim;
        return e;
    }
    template <class T>
    std::vector<T*> Live() {
        std::vector<T*> out;
        for (T* x : world->FindObjectsOfType<T>())
            if (x->gameObject()->activeInHierarchy()) out.push_back(x);
        return out;
    }
    static glm::vec3 Forward(const engine::Object* o) {
        return o->transform()->rotation() * glm::vec3(0, 0, 1);
    }

    WeaponAttInfo* set = nullptr;
};

// Weapon 35 of the hero: SpecValue1 rockets a burst (1 without it), each at SpecValue2 percent
// (1 without it), for one ammunition spent with the burst's last rocket. Another weapon keeps the
// template's burst of 1 and the full factor whatever its values.
TEST_F(LauncherTest, Weapon35FiresItsSalvoAtItsShareForOneAmmunition) {
    struct Case {
        int id;
        double rockets, share;
        size_t fired;
        float factor;
    };
    for (Case c : {Case{35, 3, 40, 3, 0.4f}, Case{35, 3.8, 0, 3, 1}, Case{35, 0, 40, 1, 0.4f},
                   Case{35, 0, 0, 1, 1}, Case{36, 3, 40, 1, 1}}) {
        WeaponData g = Launcher(c.id, "WeaponPrefab/Projectile/explosive_Rocket");
        g.m_SpecValue1 = float(c.rockets);
        g.m_SpecValue2 = float(c.share);
        auto* w = Bound<RocketLauncherController>(g);
        EXPECT_EQ(w->_burstLength(), int(c.fired)) << c.id << " " << c.rockets;
        owner->releaseAfterPress = true;
        Frame(1);
        Hold(0, 24 * kFrame);  // the burst runs on after the release
        const auto rockets = Live<Explosive_Rocket>();
        EXPECT_EQ(rockets.size(), c.fired) << c.id << " " << c.rockets;
        for (const Explosive_Rocket* r : rockets) EXPECT_FLOAT_EQ(r->damageFixRatio, c.factor);
        EXPECT_EQ(w->ammoNow(), 5) << c.id << " " << c.rockets;
        for (Explosive_Rocket* r : rockets) world->DestroyImmediate(r->gameObject());
        world->DestroyImmediate(w->gameObject());
    }
}

// The aim is flat: to the enemy's aim point with the height dropped, to a plain target at the
// muzzle's height, or straight on without a target. The velocity goes over unrotated, backwards
// for an enemy's launcher; the launcher's fuze, acceleration, radii and no gravity go with it.
TEST_F(LauncherTest, RocketsAimFlatAndTakeTheLaunchersValues) {
    auto* w = Bound<RocketLauncherController>(Launcher(35, "WeaponPrefab/Projectile/explosive_Rocket"));
    w->fuzeTime = 0.25f;
    w->accRate = 40;
    w->radiusOfFuze = 1.5f;
    w->radiusOfBlast = 4;
    const glm::vec3 muzzle = w->MuzzlePosition();  // (0, 1, 0.5)
    EnemyController* e = Enemy({3, 0, 10.5f});     // aim point (3, 1, 10.5): flat direction (3, 0, 10)
    engine::Object* post = world->CreateObject("Post");
    post->transform()->setPosition({-4, 5, 3.5f});  // at the muzzle's height: (-4, 0, 3)
    struct Case {
        const char* name;
        engine::Object* target;
        OwnerType owner;
        glm::vec3 forward;
        float vz;
    };
    const std::vector<Case> cases{
        {"enemy", e->gameObject(), OwnerType::Hero, glm::normalize(glm::vec3(3, 0, 10)), 12},
        {"plain target", post, OwnerType::Hero, glm::vec3(-0.8f, 0, 0.6f), 12},
        {"no target", nullptr, OwnerType::Hero, glm::vec3(0, 0, 1), 12},
        {"enemy's launcher", nullptr, OwnerType::Enemy, glm::vec3(0, 0, 1), -12},
    };
    for (const Case& c : cases) {
        w->TargetObj = c.target;
        w->WeaponOwnerType = c.owner;
        w->RocketInitialize(1);
        const auto rockets = Live<Explosive_Rocket>();
        ASSERT_EQ(rockets.size(), 1u) << c.name;
        Explosive_Rocket* r = rockets[0];
        EXPECT_GT(glm::dot(Forward(r->gameObject()), c.forward), 0.99999f) << c.name;
        EXPECT_EQ(r->transform()->position(), muzzle) << c.name;
        EXPECT_EQ(r->initialVelocity, glm::vec3(0, 0, c.vz)) << c.name;
        EXPECT_EQ(w->initialVelocity, glm::vec3(0, 0, c.vz)) << c.name;
        EXPECT_FLOAT_EQ(r->fuzeTime, 0.25f);
        EXPECT_FLOAT_EQ(r->accRate, 40);
        EXPECT_FLOAT_EQ(r->radiusOfFuze, 1.5f);
        EXPECT_FLOAT_EQ(r->radiusOfBlast, 4);
        EXPECT_EQ(r->ownerType, c.owner) << c.name;
        ASSERT_TRUE(r->rb);
        EXPECT_FALSE(r->rb->useGravity);
        world->DestroyImmediate(r->gameObject());
    }
}

// The flash stands on the muzzle and goes back to the pool on its own lifetime; a rate of fire of
// 0 fires once a minute rather than dividing by zero; a row without a rocket template still
// spends the burst's ammunition.
TEST_F(LauncherTest, FlashesKeepALifetimeAndBadRowsStayQuiet) {
    WeaponData g = Launcher(35, "WeaponPrefab/Projectile/NoSuchRocket");
    g.m_RateOfFire = 0;
    auto* w = Bound<RocketLauncherController>(g);
    EXPECT_EQ(w->RPM, 1);
    EXPECT_FLOAT_EQ(w->_fireInterval(), 60);
    owner->releaseAfterPress = true;
    Frame(1);
    EXPECT_EQ(w->ammoNow(), 5);
    EXPECT_TRUE(Live<Explosive_Rocket>().empty());
    const auto& onMuzzle = w->muzzlePoint->gameObject()->children();
    ASSERT_EQ(onMuzzle.size(), 1u);
    engine::Object* flash = onMuzzle[0].get();
    EXPECT_EQ(flash->transform()->position(), w->MuzzlePosition());
    EXPECT_TRUE(flash->activeSelf());
    Hold(0, 0.75);
    EXPECT_FALSE(flash->activeSelf());
}

// Extra charges: two when SpecValue5 beats its roll, else one when SpecValue4 beats its own, and
// none without SpecValue4; never more than there are further enemies, nearest first (a at about
// 9.9 units from the muzzle, c at 14.6, b at 29.6, listed b, a, c); one ammunition a shot.
TEST_F(LauncherTest, ExtraAcidChargesGoToTheNearestFurtherEnemies) {
    struct Case {
        double one, two;
        int further;
        std::vector<char> to;
    };
    for (const Case& c : {Case{100, 0, 3, {'a'}}, Case{100, 100, 3, {'a', 'c'}}, Case{100, 100, 1, {'b'}},
                          Case{0, 100, 3, {}}, Case{100, 100, 0, {}}}) {
        WeaponData g = Launcher(47, "WeaponPrefab/Projectile/explosive_LiquidAcid");
        g.m_SpecValue4 = float(c.one);
        g.m_SpecValue5 = float(c.two);
        auto* w = Bound<LaneAcidLauncher>(g);
        w->Bullet_RandSpeedRatio = 0;
        w->Bullet_RandRotationRatio = 0;
        EnemyController* main = Enemy({0, 0, 20});
        EnemyController* a = Enemy({3, 0, 10});
        EnemyController* b = Enemy({-2, 0, 30});
        EnemyController* cc = Enemy({1, 0, 15});
        const std::vector<EnemyController*> listed{b, a, cc};
        w->further.assign(listed.begin(), listed.begin() + c.further);
        w->SetEnemyTarget(main);
        w->FireProcess(1);
        EXPECT_EQ(w->ammoNow(), 5);
        const glm::vec3 muzzle = w->MuzzlePosition();
        std::vector<const EnemyController*> wanted{main};
        for (char t : c.to) wanted.push_back(t == 'a' ? a : t == 'b' ? b : cc);
        const auto charges = Live<Explosive_LiquidAcid>();
        ASSERT_EQ(charges.size(), wanted.size()) << c.one << " " << c.two << " " << c.further;
        for (const EnemyController* t : wanted) {
            const glm::vec3 d = glm::normalize(t->AimPoint->transform()->position() - muzzle);
            EXPECT_TRUE(std::any_of(charges.begin(), charges.end(),
                                    [&](const Explosive_LiquidAcid* x) {
                                        return glm::dot(glm::normalize(x->initialVelocity), d) > 0.99999f &&
                                               glm::dot(Forward(x->gameObject()), d) > 0.99999f;
                                    }))
                << "no charge toward " << t->gameObject()->name();
        }
        for (Explosive_LiquidAcid* x : charges) world->DestroyImmediate(x->gameObject());
        for (EnemyController* e : {main, a, b, cc}) world->DestroyImmediate(e->gameObject());
        world->DestroyImmediate(w->gameObject());
    }
}

// Without jitter a charge flies at exactly the launch speed along its aim; with the template's
// 10 % and 3 degrees its speed stays in [10.8, 13.2] and its turn about the up axis within 3
// degrees, while the charge itself still faces the aim. The launcher's values go with it.
TEST_F(LauncherTest, AcidChargesJitterWithinTheirRatios) {
    WeaponData g = Launcher(47, "WeaponPrefab/Projectile/explosive_LiquidAcid");
    g.m_SpecValue3 = 100101.7f;
    auto* w = Bound<LiquidAcidLauncherController>(g);
    w->straightFlightDistance = 15;
    w->fuzeTime = 0.1f;
    w->radiusOfBlast = 3;
    w->initialAngularVelocity = {2, 0, 0};
    const glm::quat aim = engine::Transform::QuatFromEuler({0, 20, 0});
    const glm::vec3 along = aim * glm::vec3(0, 0, 1);
    struct Case {
        float speedRatio, turn;
    };
    for (Case c : {Case{0, 0}, Case{0.1f, 3}}) {
        w->Bullet_RandSpeedRatio = c.speedRatio;
        w->Bullet_RandRotationRatio = c.turn;
        for (int shot = 0; shot < 8; ++shot) {
            w->InitOnce(aim, 1);
            const auto charges = Live<Explosive_LiquidAcid>();
            ASSERT_EQ(charges.size(), 1u);
            Explosive_LiquidAcid* x = charges[0];
            const glm::vec3 v = x->initialVelocity;
            EXPECT_NEAR(v.y, 0, 1e-5);
            if (c.turn == 0) {
                EXPECT_NEAR(glm::length(v), 12, 1e-4);
                EXPECT_GT(glm::dot(glm::normalize(v), along), 0.999999f);
            } else {
                EXPECT_GE(glm::length(v), 10.8f - 1e-4f);
                EXPECT_LE(glm::length(v), 13.2f + 1e-4f);
                EXPECT_GE(glm::dot(glm::normalize(v), along), std::cos(glm::radians(3.0f)) - 1e-6f);
            }
            EXPECT_GT(glm::dot(Forward(x->gameObject()), along), 0.99999f);
            EXPECT_FLOAT_EQ(x->straightFlightDistance, 15);
            EXPECT_FLOAT_EQ(x->fuzeTime, 0.1f);
            EXPECT_FLOAT_EQ(x->radiusOfBlast, 3);
            EXPECT_EQ(x->initialAngularVelocity, glm::vec3(2, 0, 0));
            EXPECT_EQ(x->PoisonBuffID, 100101);
            EXPECT_EQ(x->ownerType, OwnerType::Hero);
            ASSERT_TRUE(x->rb);
            EXPECT_FALSE(x->rb->useGravity);
            world->DestroyImmediate(x->gameObject());
        }
    }
}

}  // namespace
