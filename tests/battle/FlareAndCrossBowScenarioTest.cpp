// The whole game from its loader scene, as the headless front end runs it, with the stand-in player:
// on the first idle map the deck's first weapon becomes the shipped flare gun (row 10), then the
// shipped crossbow (row 16), and each kills enemies of the wave on its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "GameRecorders.h"
#include "WholeGameTest.h"
#include "battle/BattleManager.h"
#include "data/WeaponData.h"
#include "enemies/EnemyController.h"
#include "engine/core/World.h"
#include "hero/HeroController.h"
#include "profile/DataManager.h"
#include "projectiles/Bullet.h"
#include "weapons/CrossBowController.h"
#include "weapons/FlareGunController.h"

namespace {

class FlareAndCrossBowScenario : public battletest::WholeGameTest {
protected:
    // Frames until `done` holds, noting the weapon of every kill seen.
    template <class F>
    bool RunUntil(F done, double seconds) {
        return battletest::StepUntil(
            *world,
            [&] {
                for (EnemyController* e : world->FindObjectsOfType<EnemyController>())
                    if (e->IsDead() && e->TableEnemyID > 0 &&
                        seen.insert(e->gameObject()->GetInstanceID()).second)
                        ++killsBy[e->KilledByWeaponID];
                return done();
            },
            seconds);
    }
    static WeaponController* HeroWeapon() {
        return HeroController::Active ? HeroController::Active->weaponController : nullptr;
    }
    void Equip(int weaponId) {
        DataManager::SetDeckWeaponID(weaponId, 0);
        HeroController::Active->RecreatWeaponInfo(true);
    }

    std::set<int64_t> seen;
    std::map<int, int> killsBy;
};

TEST_F(FlareAndCrossBowScenario, TheFlareGunAndTheCrossbowEachKillPartOfTheWave) {
    Boot("win", 7);
    ASSERT_TRUE(RunUntil([] { return HeroWeapon() && !BattleManager::enemys.empty(); }, 120))
        << "the idle map with the hero armed";

    Equip(10);
    ASSERT_NE(dynamic_cast<FlareGunController*>(HeroWeapon()), nullptr);
    ASSERT_EQ(HeroWeapon()->weaponDataNow->m_ID, 10);
    ASSERT_TRUE(RunUntil([&] { return killsBy[10] >= 4; }, 120)) << "flare kills: " << killsBy[10];

    BulletTestAccess::ClearGivenLog();
    Equip(16);
    ASSERT_NE(dynamic_cast<CrossBowController*>(HeroWeapon()), nullptr);
    ASSERT_TRUE(RunUntil([&] { return killsBy[16] >= 4; }, 120)) << "crossbow kills: " << killsBy[16];

    // The shipped crossbow has one extra bolt: some pulls gave two bolts at once.
    std::map<float, int> boltsAt;
    for (const auto& g : BulletTestAccess::GivenLog())
        if (g.weaponId == 16) ++boltsAt[g.time];
    int doubles = 0;
    for (const auto& [time, n] : boltsAt) {
        EXPECT_LE(n, 2) << "at " << time;
        doubles += n == 2;
    }
    EXPECT_GT(doubles, 0);
}

}  // namespace
