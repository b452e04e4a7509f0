// The flare gun hands its fuze and blast to each flare; the crossbow fires its bolt and then extra
// bolts at the nearest further enemies, and charges faster with combo stacks.
#include <gtest/gtest.h>

#include <glm/gtx/quaternion.hpp>
#include <vector>

#include "WeaponTestSupport.h"
#include "enemies/EnemyController.h"
#include "projectiles/BowArrow.h"
#include "projectiles/Bullet_Explosive.h"
#include "weapons/CrossBowController.h"
#include "weapons/FlareGunController.h"

using weapontest::WeaponFixture;

namespace {

// A crossbow whose further enemies are given, as the hero's list would give them.
class LaneCrossBow : public CrossBowController {
public:
    std::vector<EnemyController*> further;
    std::vector<engine::Handle<EnemyController>> GetMoreEnemy() override {
        return {further.begin(), further.end()};
    }
};

WeaponData Bow(int id) {
    WeaponData w;
    w.m_ID = id;
    w.m_AmmoType = 1;
    w.m_RateOfFire = 60;
    w.m_MagzineCapacity = 6;
    w.m_Ammo = 60;
    w.m_ReloadTime = 1;
    w.m_ChargeStep1_Bullet = "WeaponPrefab/Projectile/Arrow_CrossBow";
    w.m_ShootSfx = w.m_FlySfx = "null";
    return w;
}

class KindTest : public WeaponFixture {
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
    // Where each shot given so far flies, in order.
    std::vector<glm::vec3> Directions() const {
        std::vector<glm::vec3> d;
        for (const auto& g : BulletTestAccess::GivenLog()) d.push_back(g.muzzleDir * glm::vec3(0, 0, 1));
        return d;
    }
    static glm::vec3 Towards(const glm::vec3& from, const EnemyController* e) {
        return glm::normalize(e->AimPoint->transform()->position() - from);
    }
    WeaponAttInfo* set = nullptr;
};

// The main target ahead; further enemies at aim-point distances of about 10.0 (a), 14.5 (c) and
// 29.6 (b) from the muzzle at (0, 1, 0.5), listed b, a, c. Extra bolts go nearest first, as many
// as the skill's whole value, never more than there are further enemies.
TEST_F(KindTest, ExtraBoltsGoToTheNearestFurtherEnemies) {
    struct Case {
        double extra;
        int further;           // how many of b, a, c are listed
        std::vector<char> to;  // extra bolts' targets in firing order
    };
    for (const Case& c : {Case{2, 3, {'a', 'c'}}, Case{2.9, 3, {'a', 'c'}}, Case{5, 3, {'a', 'c', 'b'}},
                          Case{2, 0, {}}, Case{0, 3, {}}}) {
        WeaponData g = Bow(16);
        g.m_SpecValue3 = float(c.extra);
        auto* w = Bound<LaneCrossBow>(g);
        EnemyController* main = Enemy({0, 0, 20});
        EnemyController* a = Enemy({3, 0, 10});
        EnemyController* b = Enemy({-2, 0, 30});
        EnemyController* cc = Enemy({1, 0, 15});
        const std::vector<EnemyController*> listed{b, a, cc};
        w->further.assign(listed.begin(), listed.begin() + c.further);
        w->SetEnemyTarget(main);
        BulletTestAccess::ClearGivenLog();
        EXPECT_FALSE(w->BulletInitialize(glm::vec3(0), glm::quat(1, 0, 0, 0), 1));
        const std::vector<glm::vec3> dirs = Directions();
        ASSERT_EQ(dirs.size(), 1 + c.to.size()) << c.extra;
        const glm::vec3 muzzle = w->MuzzlePosition();
        EXPECT_GT(glm::dot(dirs[0], Towards(muzzle, main)), 0.9999f);
        for (size_t i = 0; i < c.to.size(); ++i) {
            const EnemyController* t = c.to[i] == 'a' ? a : c.to[i] == 'b' ? b : cc;
            EXPECT_GT(glm::dot(dirs[1 + i], Towards(muzzle, t)), 0.9999f) << c.extra << " bolt " << i;
        }
        for (BowArrow* arrow : world->FindObjectsOfType<BowArrow>())
            world->DestroyImmediate(arrow->gameObject());
        for (EnemyController* e : {main, a, b, cc}) world->DestroyImmediate(e->gameObject());
        world->DestroyImmediate(w->gameObject());
    }
}

TEST_F(KindTest, WithoutABoltTemplateTheExtraBoltsStopAtOnce) {
    WeaponData g = Bow(16);
    g.m_SpecValue3 = 2;
    g.m_ChargeStep1_Bullet = "WeaponPrefab/Projectile/NoSuchBolt";
    auto* w = Bound<LaneCrossBow>(g);
    w->further = {Enemy({3, 0, 10}), Enemy({1, 0, 15})};
    BulletTestAccess::ClearGivenLog();
    EXPECT_FALSE(w->BulletInitialize(glm::vec3(0), glm::quat(1, 0, 0, 0), 1));
    EXPECT_TRUE(BulletTestAccess::GivenLog().empty());
}

// Charge speed-up: skill 1 x 0.01 x n + 1, n the combo stacks capped at skill 2's whole value.
TEST_F(KindTest, CrossBowChargesFasterWithComboStacks) {
    struct Case {
        double s1, s2;
        int combo;
        float expected;
    };
    auto* w = Bound<CrossBowController>(Bow(16));
    for (Case c : {Case{10, 5, 8, 1.5f}, Case{10, 5.9, 8, 1.5f}, Case{10, 20, 8, 1.8f}, Case{10, 0, 8, 1},
                   Case{0, 5, 8, 1}, Case{10, 5, 0, 1}}) {
        set->WeaponAttDictionary[WeaponAtt::SpecValue1] = c.s1;
        set->WeaponAttDictionary[WeaponAtt::SpecValue2] = c.s2;
        w->DamageCombo = c.combo;
        EXPECT_FLOAT_EQ(w->_ChargeSpeedUp_Combo(), c.expected) << c.s1 << " " << c.s2 << " " << c.combo;
    }
}

// The flare gun's fuze and blast radius go to every flare; the blast skill (50) widens the radius
// by half for weapon 10 only. A charge-step-2 pull takes the second template and answers true.
TEST_F(KindTest, FlareGunHandsItsFuzeAndBlastToEachFlare) {
    struct Case {
        int id;
        int step;
        float radius;
    };
    for (Case c : {Case{10, 1, 3}, Case{11, 1, 2}, Case{10, 2, 3}}) {
        WeaponData g = Bow(c.id);
        g.m_ChargeStep1_Bullet = "WeaponPrefab/Projectile/Bullet_Flare";
        g.m_ChargeStep2_Bullet = "WeaponPrefab/Projectile/Bullet_Flare";
        g.m_SpecValue4 = 50;
        auto* w = Bound<FlareGunController>(g);
        w->fuzeTime = 0.4f;
        w->radiusOfBlast = 2;
        EXPECT_EQ(w->BulletInitialize(glm::vec3(0), glm::quat(1, 0, 0, 0), c.step), c.step == 2);
        const auto flares = world->FindObjectsOfType<Bullet_Explosive>();
        ASSERT_EQ(flares.size(), 1u) << c.id;
        EXPECT_FLOAT_EQ(flares[0]->fuzeTime, 0.4f);
        EXPECT_FLOAT_EQ(flares[0]->radiusOfBlast, c.radius) << c.id;
        EXPECT_EQ(flares[0]->Weapon.Get(), w->gameObject());
        world->DestroyImmediate(flares[0]->gameObject());
        world->DestroyImmediate(w->gameObject());
    }
}

}  // namespace
