// The throwing turrets' guns on their shipped templates: the turret damage factor with each
// turret's own skill step, the freezing turret's second frost buff on its special shell only, the
// radars' critical bonuses on every shell, and the special-grenade rolls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../battle/TurretTestSupport.h"
#include "projectiles/Explosive.h"
#include "projectiles/Explosive_FrosenTurret.h"
#include "weapons/GrenadeLauncherController_Turret.h"
#include "weapons/HandGrenadeController_FrozenTurret.h"
#include "weapons/HandGrenadeController_Turret.h"

using turrettest::Level;
using turrettest::Target;
using turrettest::TurretFixture;

namespace {

struct Kind {
    int id;
    const char* prefab;
    const char* shell1;
    const char* shell2;
};
const Kind kGrenade{10101, "WeaponPrefab/Turret/Turret_Grenade",
                    "WeaponPrefab/Projectile/explosive_HandGrenade",
                    "WeaponPrefab/Projectile/explosive_HandGrenade_2"};
const Kind kFrost{10201, "WeaponPrefab/Turret/Turret_FrostGrenade",
                  "WeaponPrefab/Projectile/explosive_FrosenTurret",
                  "WeaponPrefab/Projectile/explosive_FrosenTurret_2"};
const Kind kLauncher{10801, "WeaponPrefab/Turret/Turret_GrenadeLauncher",
                     "WeaponPrefab/Projectile/explosive_LaunchedGrenade",
                     "WeaponPrefab/Projectile/explosive_LaunchedGrenade_2"};

class ThrowingTurretTest : public TurretFixture {
protected:
    WeaponData& Rows(const Kind& k, const std::vector<Level>& levels) {
        WeaponData& row = TurretRows(k.id, levels, k.prefab);
        row.m_ChargeStep1_Bullet = k.shell1;
        row.m_ChargeStep2_Bullet = k.shell2;
        row.m_ChargeStep1_MuzzleFlash = row.m_ChargeStep2_MuzzleFlash = "null";
        row.m_OtherSfx2 = row.m_OtherSfx3 = "null";
        return row;
    }
    std::vector<Explosive*> Shells() const { return world->FindObjectsOfType<Explosive>(); }
    // Frames until the turret has thrown its first shell.
    Explosive* FirstShell() {
        for (int i = 0; i < 400 && Shells().empty(); ++i) Run(kFrame);
        const auto s = Shells();
        return s.empty() ? nullptr : s.front();
    }
};

// Level attack 150 and a radar bonus of 20 give 1.8. With SpecValue2 50: turret 10101's special
// grenade x 1.5 (its normal one not), turret 10201's special shell x 1.5 with the second frost
// buff 100701 (its normal shell 0), every shell of turret 10801 x 1.5. A missing level row leaves 1
// and skips the own step.
TEST_F(ThrowingTurretTest, TheTurretFactorAndEachTurretsOwnStep) {
    struct Case {
        Kind kind;
        bool special;
        float factor;
        int frost2;  // -1: not a freezing shell
    };
    for (const Case& c :
         {Case{kGrenade, true, 2.7f, -1}, Case{kGrenade, false, 1.8f, -1}, Case{kFrost, true, 2.7f, 100701},
          Case{kFrost, false, 1.8f, 0}, Case{kLauncher, false, 2.7f, -1}}) {
        WeaponData& row = Rows(c.kind, {{150, 0, 3}});
        row.m_SpecValue2 = 50;
        ObstacleInfo_TurretBase* slot = Slot(2, 0);
        TurretWeaponBase* body = Build(slot, c.kind.id);
        WeaponController* gun = Gun(body);
        ASSERT_NE(gun, nullptr) << c.kind.id;
        Trigger(body)->AttackAdd = 20;
        engine::Object* shell =
            ObjectPool::LoadFromResources(c.special ? c.kind.shell2 : c.kind.shell1, true);
        ASSERT_NE(shell, nullptr);
        auto* frost = shell->GetComponent<Explosive_FrosenTurret>();
        if (frost) frost->FrostBuffID2 = 5;
        gun->GetDamageFixRatio(shell, c.special);
        EXPECT_FLOAT_EQ(gun->DamageFixRatio, c.factor) << c.kind.id << " special " << c.special;
        EXPECT_EQ(frost != nullptr, c.frost2 >= 0) << c.kind.id;
        if (frost) {
            EXPECT_EQ(frost->FrostBuffID2, c.frost2) << "special " << c.special;
        }

        slot->TurretLevel = 2;  // no such row
        if (frost) frost->FrostBuffID2 = 5;
        gun->GetDamageFixRatio(shell, c.special);
        EXPECT_FLOAT_EQ(gun->DamageFixRatio, 1) << c.kind.id;
        if (frost) {
            EXPECT_EQ(frost->FrostBuffID2, 5);
        }
        world->DestroyImmediate(shell);
        Remove(slot);
        Run(kFrame);
    }
}

// A built turret throws at an enemy in its reach: the shell is an automatic-weapon shot with the
// turret factor and the radars' critical bonuses (10 and 25 onto the row's 5 and 150).
TEST_F(ThrowingTurretTest, ABuiltTurretThrowsWithTheRadarsBonuses) {
    for (const Kind& k : {kGrenade, kFrost, kLauncher}) {
        WeaponData& row = Rows(k, {{150, 0, 3}});
        row.m_Crit_Rate = 5;
        row.m_Crit_Damage = 150;
        Target* e = Enemy(0, 12);
        ObstacleInfo_TurretBase* slot = Slot(2, 0);
        TurretWeaponBase* body = Build(slot, k.id);
        Trigger(body)->CritAdd = 10;
        Trigger(body)->CritDamageAdd = 25;
        Explosive* shell = FirstShell();
        ASSERT_NE(shell, nullptr) << k.id;
        EXPECT_EQ(shell->ownerType, OwnerType::AutoWeapon) << k.id;
        EXPECT_DOUBLE_EQ(shell->projectileAttInfo.Get(WeaponAtt::Crit_Rate), 15) << k.id;
        EXPECT_DOUBLE_EQ(shell->projectileAttInfo.Get(WeaponAtt::Crit_Damage), 175) << k.id;
        EXPECT_FLOAT_EQ(shell->damageFixRatio, 1.5f) << k.id;  // level attack 150, no radar bonus
        for (auto* s : Shells()) world->DestroyImmediate(s->gameObject());
        Remove(slot);
        BattleManager::enemys.clear();
        world->DestroyImmediate(e->gameObject());
        Run(kFrame);
    }
}

// The special-grenade roll of 10101 and 10201: r in [0, 100), special when SpecValue1 > r; no
// roll without the value or on another turret id.
TEST_F(ThrowingTurretTest, TheSpecialGrenadeRoll) {
    for (const Kind& k : {kGrenade, kFrost}) {
        WeaponData& row = Rows(k, {{100, 0, 3}});
        ObstacleInfo_TurretBase* slot = Slot(2, 0);
        auto* gun = dynamic_cast<HandGrenadeController*>(Gun(Build(slot, k.id)));
        ASSERT_NE(gun, nullptr);
        for (float chance : {0.f, 25.f, 100.f}) {
            row.m_SpecValue1 = chance;
            gun->WeaponAttInfoNow->Reset(&row, 1, false);
            for (uint64_t seed = 1; seed <= 20; ++seed) {
                engine::Random::InitState(seed);
                const int r = engine::Random::Range(0, 100);
                const int next = engine::Random::Range(0, 100);
                engine::Random::InitState(seed);
                EXPECT_EQ(gun->CheckBulletPath(), chance > float(r)) << k.id << " " << chance << " r " << r;
                // Without the value nothing is drawn.
                EXPECT_EQ(engine::Random::Range(0, 100), chance > 0 ? next : r) << k.id << " " << chance;
            }
        }
        Remove(slot);
        Run(kFrame);
    }
}

}  // namespace
