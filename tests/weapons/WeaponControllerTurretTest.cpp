// The turret gun's two shot steps: the damage factor from the level row, the radar bonus and the
// map's turret fix, and the radars' critical bonuses on every shot.
#include <gtest/gtest.h>

#include "../battle/TurretTestSupport.h"
#include "data/MapData.h"
#include "data/WeaponGroupData.h"
#include "weapons/WeaponController_Turret.h"

using turrettest::Level;
using turrettest::TurretFixture;

namespace {

class WeaponControllerTurretTest : public TurretFixture {
protected:
    // A gun turret on cell (2, 0) firing at an enemy in front of it from about 1 s on.
    TurretWeaponBase* Firing(const std::vector<Level>& levels) {
        // The first entry of the list is the row for turret level 1, the second for level 2.
        GunRows(levels);
        Enemy(0, 12);
        TurretWeaponBase* body = Build(Slot(2, 0), GunID);
        EXPECT_NE(dynamic_cast<WeaponController_Turret*>(Gun(body)), nullptr);
        return body;
    }
    // The damage factor handed to the shots of the next volley.
    float NextFactor() {
        // Old entries are dropped first, so the factor belongs to a shot fired after this call.
        // The wait ends after 200 frames at most, so a gun that never fires fails the test and
        // does not hang it.
        BulletTestAccess::ClearGivenLog();
        for (int i = 0; i < 200 && BulletTestAccess::GivenLog().empty(); ++i) Run(kFrame);
        EXPECT_FALSE(BulletTestAccess::GivenLog().empty());
        // Calling front() on an empty log would be undefined, and -1 matches no expected factor.
        return BulletTestAccess::GivenLog().empty() ? -1
                                                    : BulletTestAccess::GivenLog().front().damageFixRatio;
    }
    // Sets the staged state, the current map with its fix in percent, and a turret weapon group
    // that lists the gun.
    void StagedMap(int turretFix) {
        map.m_TurretAttackFix = turretFix;
        BattleManager::NowState = BattleManager::State::Boss;
        BattleManager::MapID_Now = &map;
        auto group = std::make_shared<WeaponGroupData>();
        group->m_Id = Global::TurretWeaponGroupID;
        group->WeaponIDList = {GunID};
        (*DataTables::WeaponGroupTable)[group->m_Id] = group;
    }
    // A member because BattleManager keeps its address: a local in StagedMap would be gone before
    // the first shot.
    MapData map;
};

struct FactorCase {
    const char* name;
    int rowAttack;
    float radar;
    int mapFix;  // 0: not a staged battle
    float factor;
};

class TurretGunFactor : public WeaponControllerTurretTest,
                        public ::testing::WithParamInterface<FactorCase> {};

// The radar bonus is written after the turret is built and still counts, since the factor is
// worked out when a shot is fired.
TEST_P(TurretGunFactor, TheRowTheRadarAndTheMapMultiply) {
    const FactorCase& c = GetParam();
    if (c.mapFix > 0) StagedMap(c.mapFix);
    TurretWeaponBase* body = Firing({{c.rowAttack, 0, 3}});
    Trigger(body)->AttackAdd = c.radar;
    EXPECT_FLOAT_EQ(NextFactor(), c.factor);
}

// Row and fix are percentages and the radar adds to 100 %: 1.5 x 1.2 x 0.5 = 0.9 for the last
// case. Two radars arrive as one sum, 45, giving 1.45.
INSTANTIATE_TEST_SUITE_P(Table, TurretGunFactor,
                         ::testing::Values(FactorCase{"Plain", 100, 0, 0, 1.0f},
                                           FactorCase{"RowAndOneRadar", 150, 20, 0, 1.8f},
                                           FactorCase{"TwoRadars", 100, 45, 0, 1.45f},
                                           FactorCase{"StagedMapFix", 150, 20, 50, 0.9f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The level is raised on the standing turret without building it again, and the next volley must
// already use the second row.
TEST_F(WeaponControllerTurretTest, TheRowIsReadForEveryShotSoALevelCountsAtOnce) {
    TurretWeaponBase* body = Firing({{100, 0, 3}, {150, 0, 3}});
    EXPECT_FLOAT_EQ(NextFactor(), 1.0f);
    body->OTurretBase()->TurretLevel = 2;
    Run(0.5);  // past the rest of this volley
    EXPECT_FLOAT_EQ(NextFactor(), 1.5f);
}

// Level 3 has no row in a table of one, so the factor is the base 1 and not the 1.5 of level 1.
// The bare gun has no trigger: the call returns false and leaves 1.25 as it was, a value chosen
// apart from 1 so that a reset would show.
TEST_F(WeaponControllerTurretTest, WithoutItsRowOrItsTriggerTheFactorStaysTheBaseOne) {
    TurretWeaponBase* body = Firing({{150, 0, 3}});
    WeaponController* gun = Gun(body);
    body->OTurretBase()->TurretLevel = 3;
    gun->GetDamageFixRatio(nullptr, false);
    EXPECT_FLOAT_EQ(gun->DamageFixRatio, 1.0f);
    engine::Object* bare = world->CreateObject("BareGun");
    auto* alone = bare->AddComponent<WeaponController_Turret>();
    alone->DamageFixRatio = 1.25f;
    EXPECT_FALSE(turretshot::ApplyDamageFactor(*alone));
    EXPECT_FLOAT_EQ(alone->DamageFixRatio, 1.25f);
}

// The bonuses are added to the weapon's own values, not multiplied. NextFactor serves only to run
// the world until a shot exists, so its result is dropped.
TEST_F(WeaponControllerTurretTest, EveryShotCarriesTheRadarCriticalBonuses) {
    TurretWeaponBase* body = Firing({{100, 0, 3}});
    TurretWeaponController* trigger = Trigger(body);
    trigger->CritAdd = 7;
    trigger->CritDamageAdd = 30;
    NextFactor();
    const auto shots = world->FindObjectsOfType<Bullet>();
    // Without a bullet the loop below would check nothing and the test would pass.
    ASSERT_FALSE(shots.empty());
    const WeaponAttInfo& set = *Gun(body)->WeaponAttInfoNow;
    for (const Bullet* b : shots) {
        EXPECT_DOUBLE_EQ(b->projectileAttInfo.Get(WeaponAtt::Crit_Rate), set.v(WeaponAtt::Crit_Rate) + 7);
        EXPECT_DOUBLE_EQ(b->projectileAttInfo.Get(WeaponAtt::Crit_Damage),
                         set.v(WeaponAtt::Crit_Damage) + 30);
        EXPECT_EQ(b->ownerType, WeaponController::OwnerType::AutoWeapon);
    }
}

}  // namespace
