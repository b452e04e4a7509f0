// Turrets in the first boss fight on the shipped tables and templates: two machine-gun turrets at
// level 3 with a radar between them and a gear rock raised to level 2 stand on slots while the first
// stage's wave walks in. Nothing else shoots: the turrets alone clear the wave.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GameRecorders.h"
#include "ShippedBattleTest.h"
#include "battle/BattleManager.h"
#include "battle/LootObj.h"
#include "battle/ObstacleInfo_TurretBase.h"
#include "battle/TurretWeaponBase.h"
#include "battle/TurretWeaponController.h"
#include "data/DataTables.h"
#include "data/IdleMapData.h"
#include "data/ObjectPool.h"
#include "data/WeaponData.h"
#include "enemies/EnemyController.h"
#include "engine/resource/Template.h"
#include "profile/DataManager.h"
#include "projectiles/Bullet.h"
#include "weapons/WeaponController.h"

namespace {

// Counts the enemies of the field that died.
class DeathCount : public engine::Behaviour {
public:
    int deaths = 0;

protected:
    // Looks at the enemies remembered from earlier frames first and adds newcomers afterwards, so
    // an enemy is checked for death from the frame after it was first seen.
    void Update() override {
        for (auto it = seen.begin(); it != seen.end();) {
            if (!*it || (*it)->IsDead()) {
                // An empty handle means the object is gone without its death having been seen
                // here; it leaves the list uncounted.
                if (*it) ++deaths;
                it = seen.erase(it);
            } else {
                ++it;
            }
        }
        for (EnemyController* e : BattleManager::enemys)
            if (std::find(seen.begin(), seen.end(), e) == seen.end()) seen.emplace_back(e);
    }

private:
    // Handles, because an enemy's object may be destroyed between two updates; a plain pointer
    // would then dangle.
    std::vector<engine::Handle<EnemyController>> seen;
};

class TurretWaveScenario : public battletest::ShippedBattleTest {
protected:
    // A slot of the shipped template on cell (x, y).
    ObstacleInfo_TurretBase* Slot(int x, int y) {
        engine::Object* o = engine::Instantiate("MapPrefab/Other/TurretBase");
        auto* slot = o ? o->GetComponent<ObstacleInfo_TurretBase>() : nullptr;
        EXPECT_NE(slot, nullptr);
        if (slot) slot->RootVector2 = {x, y};
        return slot;
    }
    // Goes through the slot's own BuildTurret, which is paid from GearNum, so the gears must be
    // there beforehand. Null when the build left no turret object.
    TurretWeaponBase* Build(ObstacleInfo_TurretBase* slot, int id) {
        EXPECT_TRUE(slot->BuildTurret(id)) << id;
        return slot->TurretObj ? slot->TurretObj->GetComponent<TurretWeaponBase>() : nullptr;
    }
    // True once done holds, false when the seconds run out first.
    template <class F>
    bool RunUntil(F done, double seconds) {
        return battletest::StepUntil(*world, done, seconds);
    }

    BattleManager* bm = nullptr;
};

TEST_F(TurretWaveScenario, RadarBoostedGunsClearTheFirstWaveWhileTheRockDropsGears) {
    if (!Ready()) return;
    world->CreateObject("ObjectPool")->AddComponent<ObjectPool>();
    bm = MakeField();
    auto* deaths = world->CreateObject("Deaths")->AddComponent<DeathCount>();
    world->Advance(0.5);
    ASSERT_NE(BattleManager::idleMapDataNow, nullptr);
    // Fills the idle map's kill quota in one go instead of playing it out, ahead of the boss
    // fight.
    BattleManager::KillNum = BattleManager::idleMapDataNow->m_KillNumMax;
    DataManager::IdleMapKillNum(BattleManager::KillNum);
    bm->BossFightStart(0);
    ASSERT_TRUE(RunUntil([] { return BattleManager::StageID == 1 && BattleManager::BattleStart; }, 5));
    // Walks a copy, so the loop stays valid if enemies leave the live list meanwhile.
    for (EnemyController* e : std::vector<EnemyController*>(BattleManager::enemys))
        e->Hp = 0;  // idle leftovers
    // The counter needs a step to notice these deaths, which then fall into the baseline and not
    // into the wave's count.
    world->Step(1.0 / 45);
    const int before = deaths->deaths;

    // Distance runs along both axes: each gun is 1 + 1 = 2 cells from the radar on (2, 3), inside
    // its reach of 3, while the rock on (0, 0) is 2 + 3 = 5 away.
    ObstacleInfo_TurretBase* left = Slot(1, 2);
    ObstacleInfo_TurretBase* right = Slot(3, 2);
    ObstacleInfo_TurretBase* radarSlot = Slot(2, 3);
    ObstacleInfo_TurretBase* rockSlot = Slot(0, 0);
    world->Step(1.0 / 45);  // the slots take their cells
    BattleManager::GearNum = 5000;  // the build and upgrade prices
    // One gun goes up before the radar and one after it, so the boost is checked for both orders
    // of building.
    TurretWeaponBase* gunA = Build(left, 10301);
    TurretWeaponBase* radar = Build(radarSlot, 10701);
    TurretWeaponBase* gunB = Build(right, 10301);
    TurretWeaponBase* rock = Build(rockSlot, 10901);
    ASSERT_TRUE(gunA && gunB && radar && rock);
    EXPECT_TRUE(rockSlot->UpgradeTurret());
    for (int i = 0; i < 2; ++i) {  // both guns to level 3
        EXPECT_TRUE(left->UpgradeTurret());
        EXPECT_TRUE(right->UpgradeTurret());
    }

    // Level 1 of the radar: 20 % for every gun within 2 x 2 - 1 = 3 cells.
    EXPECT_EQ(gunA->turretWeaponController->AttackAdd, 20);
    EXPECT_EQ(gunB->turretWeaponController->AttackAdd, 20);
    EXPECT_EQ(radar->turretWeaponController->AttackAdd, 0);
    EXPECT_EQ(rock->turretWeaponController->AttackAdd, 0);

    BulletTestAccess::ClearGivenLog();
    const bool cleared =
        RunUntil([] { return BattleManager::CreatEnemyFinishFlag && BattleManager::enemys.empty(); }, 150);
    ASSERT_TRUE(cleared) << BattleManager::enemys.size() << " enemies still standing";
    EXPECT_GE(deaths->deaths - before, 5) << "the wave fell to the turrets";
    EXPECT_TRUE(gunA->AttckFlag) << "the boosted gun shows its marker";
    ASSERT_FALSE(BulletTestAccess::GivenLog().empty());
    // Counts mismatches, so a wrong ratio gives one failure instead of one per shot. The expected
    // ratio is 1.7 x 1.2 = 2.04.
    size_t odd = 0;
    for (const auto& g : BulletTestAccess::GivenLog())
        odd += g.weaponId != 10301 || g.ownerType != int(WeaponController::OwnerType::AutoWeapon) ||
               std::fabs(g.damageFixRatio - 1.7f * 1.2f) > 1e-5f;
    EXPECT_EQ(odd, 0u)
        << "every shot: turret 10301 as an automatic weapon, row 1030103's 170 % and the radar's 20 %";
    // Counts the pickups still in the world when the wave has ended, so the check below asks for
    // one at least and not for an exact number.
    int gears = 0;
    for (const LootObj* l : world->FindObjectsOfType<LootObj>())
        if (l->Type == LootObj::LootType::TurretGear) {
            ++gears;
            EXPECT_EQ(l->LootValue, 10);
        }
    EXPECT_GT(gears, 0) << "the level-2 rock dropped gears";
}

}  // namespace
