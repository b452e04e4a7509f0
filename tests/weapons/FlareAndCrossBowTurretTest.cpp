// The flare and crossbow turrets' guns: the turret damage factor (with turret 10401's own skill),
// the radars' critical bonuses on the main shot only, and the crossbow turret's extra targets in its
// area and within 90 degrees of its target.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../battle/TurretTestSupport.h"
#include "projectiles/BowArrow.h"
#include "projectiles/Bullet_Explosive.h"
#include "weapons/CrossBowController_Turret.h"
#include "weapons/FlareGunController_Turret.h"

using turrettest::Level;
using turrettest::Target;
using turrettest::TurretFixture;

namespace {

// Turret templates like the shipped machine gun (the gun part at (0, 1, 0) above the slot, its
// muzzle 1 ahead) with the flare or crossbow turret gun.
class FlareAndCrossBowTurret : public TurretFixture {
protected:
    void SetUp() override {
        TurretFixture::SetUp();
        engine::Resources::SetRoots({LD_CONTENT_DIR, std::string(LD_TEST_CONTENT_DIR) + "/weapons"});
        engine::Resources::ClearCache();
    }
    WeaponData& FlareRows(int id, const std::vector<Level>& levels) {
        WeaponData& row = TurretRows(id, levels, "WeaponPrefab/Turret/Turret_TestFlare");
        row.m_ChargeStep1_Bullet = "WeaponPrefab/Projectile/Bullet_Flare";
        return row;
    }
    WeaponData& BowRows(int id, const std::vector<Level>& levels) {
        WeaponData& row = TurretRows(id, levels, "WeaponPrefab/Turret/Turret_TestCrossBow");
        row.m_ChargeStep1_Bullet = "WeaponPrefab/Projectile/Arrow_CrossBow";
        return row;
    }
    // The damage factor handed to the next shot.
    float NextFactor() {
        BulletTestAccess::ClearGivenLog();
        for (int i = 0; i < 200 && BulletTestAccess::GivenLog().empty(); ++i) Run(kFrame);
        EXPECT_FALSE(BulletTestAccess::GivenLog().empty());
        return BulletTestAccess::GivenLog().empty() ? -1
                                                    : BulletTestAccess::GivenLog().front().damageFixRatio;
    }
};

// Level attack 150 and a radar bonus of 20: 1.5 x 1.2 = 1.8; turret 10401's skill of 50 makes it
// x 1.5 more, another flare turret's does not. Without its level row the flare's factor is 1, and
// the skill does not count.
TEST_F(FlareAndCrossBowTurret, FlareTurretFactorFromTheRowTheRadarAndTurret10401sSkill) {
    struct Case {
        int id;
        float factor;
    };
    for (Case c : {Case{10401, 2.7f}, Case{10501, 1.8f}}) {
        WeaponData& row = FlareRows(c.id, {{150, 0, 3}});
        row.m_SpecValue1 = 50;
        Target* e = Enemy(0, 12);
        ObstacleInfo_TurretBase* slot = Slot(2, 0);
        TurretWeaponBase* body = Build(slot, c.id);
        auto* gun = dynamic_cast<FlareGunController_Turret*>(Gun(body));
        ASSERT_NE(gun, nullptr);
        Trigger(body)->AttackAdd = 20;
        EXPECT_FLOAT_EQ(NextFactor(), c.factor) << c.id;
        slot->TurretLevel = 2;  // no such row
        gun->GetDamageFixRatio(nullptr, false);
        EXPECT_FLOAT_EQ(gun->DamageFixRatio, 1) << c.id;
        Remove(slot);
        BattleManager::enemys.clear();
        world->DestroyImmediate(e->gameObject());
        Run(kFrame);
    }
}

// The radars' critical bonuses (10 and 25) go onto the main bolt and each flare; the extra bolt
// takes none of them.
TEST_F(FlareAndCrossBowTurret, TheCriticalBonusesGoOntoTheMainShotOnly) {
    WeaponData& row = BowRows(10501, {{100, 0, 3}});
    row.m_SpecValue3 = 1;
    row.m_Crit_Rate = 5;
    row.m_Crit_Damage = 150;
    Enemy(0, 12);
    Enemy(1, 11);
    TurretWeaponBase* body = Build(Slot(2, 0), 10501);
    ASSERT_NE(dynamic_cast<CrossBowController_Turret*>(Gun(body)), nullptr);
    Trigger(body)->CritAdd = 10;
    Trigger(body)->CritDamageAdd = 25;
    BulletTestAccess::ClearGivenLog();
    for (int i = 0; i < 200 && BulletTestAccess::GivenLog().size() < 2; ++i) Run(kFrame);
    std::vector<BowArrow*> bolts = world->FindObjectsOfType<BowArrow>();
    ASSERT_EQ(bolts.size(), 2u);
    ASSERT_EQ(BulletTestAccess::GivenLog().size(), 2u);
    // The main bolt is given first; each bolt keeps the aim it was given.
    const glm::quat mainAim = BulletTestAccess::GivenLog().front().muzzleDir;
    if (bolts[1]->muzzleDir == mainAim) std::swap(bolts[0], bolts[1]);
    ASSERT_EQ(bolts[0]->muzzleDir, mainAim);
    EXPECT_DOUBLE_EQ(bolts[0]->projectileAttInfo.Get(WeaponAtt::Crit_Rate), 15);
    EXPECT_DOUBLE_EQ(bolts[0]->projectileAttInfo.Get(WeaponAtt::Crit_Damage), 175);
    EXPECT_DOUBLE_EQ(bolts[1]->projectileAttInfo.Get(WeaponAtt::Crit_Rate), 5);
    EXPECT_DOUBLE_EQ(bolts[1]->projectileAttInfo.Get(WeaponAtt::Crit_Damage), 150);
}

// The crossbow turret on cell (2, 0): its gun part at (0, 1, 5), its target at (0, 0, 15), range 3
// so R = (3 + 1) x 2 = 8. Candidates, with (dx, dz) from the gun part:
//   a (2, 11): (2, 6), flat 6.3     b (5, 9): (5, 4), flat 6.4      d (6, 10): (6, 5), flat 7.8
//   e (-5.5, 11.5): (-5.5, 6.5), flat 8.5
//   behind (0, 1): straight behind the muzzle, 180 degrees off the line to the target
//   off the lane (6.5, 9), far (1, 14.5): dz 9.5, dead (1, 10)
// By range type: 0 the flat distance, 1 |dx| <= R and |dz|, 2 |dx| <= 3, dz > -1 and dz.
TEST_F(FlareAndCrossBowTurret, CrossBowTurretFindsItsExtraTargetsInItsAreaAndAngle) {
    struct Case {
        int rangeType;
        std::string expected;
    };
    for (Case c : {Case{0, "abd"}, Case{1, "abde"}, Case{2, "a"}}) {
        BowRows(10501, {{100, c.rangeType, 3}});
        ObstacleInfo_TurretBase* slot = Slot(2, 0);
        TurretWeaponBase* body = Build(slot, 10501);
        auto* gun = dynamic_cast<CrossBowController_Turret*>(Gun(body));
        ASSERT_NE(gun, nullptr);
        Target* target = Enemy(0, 15);
        const std::vector<std::pair<char, glm::vec2>> spots{
            {'a', {2, 11}}, {'b', {5, 9}},    {'d', {6, 10}},    {'e', {-5.5f, 11.5f}},
            {'B', {0, 1}},  {'L', {6.5f, 9}}, {'F', {1, 14.5f}}, {'D', {1, 10}}};
        std::vector<std::pair<char, Target*>> made;
        for (const auto& [name, at] : spots) made.emplace_back(name, Enemy(at.x, at.y));
        made.back().second->Hp = 0;  // dead
        gun->TargetObj = target->gameObject();
        std::string found;
        for (const auto& h : gun->GetMoreEnemy())
            for (const auto& [name, t] : made)
                if (t == h.Get()) found += name;
        EXPECT_EQ(found, c.expected) << "range type " << c.rangeType;
        EXPECT_EQ(gun->TempEnemyController.size(), c.expected.size());
        gun->ResetValue();
        EXPECT_TRUE(gun->TempEnemyController.empty());
        Remove(slot);
        const std::vector<EnemyController*> listed = BattleManager::enemys;
        BattleManager::enemys.clear();
        for (EnemyController* e : listed) world->DestroyImmediate(e->gameObject());
        Run(kFrame);
    }
}

// Without a target or without its level row the turret has nowhere to look: no extra targets.
TEST_F(FlareAndCrossBowTurret, CrossBowTurretWithoutTargetOrLevelRowFindsNone) {
    BowRows(10501, {{100, 0, 3}});
    ObstacleInfo_TurretBase* slot = Slot(2, 0);
    TurretWeaponBase* body = Build(slot, 10501);
    auto* gun = dynamic_cast<CrossBowController_Turret*>(Gun(body));
    ASSERT_NE(gun, nullptr);
    Enemy(2, 11);
    gun->TargetObj.Reset();
    EXPECT_TRUE(gun->GetMoreEnemy().empty());
    gun->TargetObj = Enemy(0, 15)->gameObject();
    slot->TurretLevel = 4;  // no such row
    EXPECT_TRUE(gun->GetMoreEnemy().empty());
}

}  // namespace
