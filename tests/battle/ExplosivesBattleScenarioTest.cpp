// The whole game on the shipped tables and templates: the turret street's fight with grenades and
// flames. The hero fires the twin-shot launcher (row 29), whose grenades detonate among the enemies
// and take hit points from those within the blast, then the flamethrower (row 27), whose flames leave
// the burn buff; a burning enemy that dies bursts into a flame explosion, the flamethrower being in
// the deck. With the hero holding fire, the grenade, frost grenade and launcher turrets built on the
// street's slots throw their shells and hit, and the fight is won.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "AutoPlayer.h"
#include "GameRecorders.h"
#include "WholeGameTest.h"
#include "battle/BattleManager.h"
#include "battle/ObstacleInfo_TurretBase.h"
#include "data/WeaponData.h"
#include "enemies/EnemyBuff.h"
#include "enemies/EnemyController.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "hero/HeroController.h"
#include "profile/DataManager.h"
#include "projectiles/Explosive.h"
#include "projectiles/Explosive_Flame.h"
#include "ui/BattleUI.h"
#include "weapons/FlamethrowerController.h"
#include "weapons/GrenadeLauncherController.h"
#include "weapons/WeaponController.h"

namespace {

constexpr int BurnGroup = 1004;

bool Burning(const EnemyController* e) {
    for (const auto& b : e->GetBuffList())
        if (b && b->enemyBuffData && b->enemyBuffData->m_ID / 100 == BurnGroup) return true;
    return false;
}

class ExplosivesBattleScenario : public battletest::WholeGameTest {
protected:
    // Frames until `done` holds, watching every blast and every burning death on the way.
    template <class F>
    bool RunUntil(F done, double seconds) {
        return battletest::StepUntil(
            *world,
            [&] {
                Watch();
                return done();
            },
            seconds);
    }

    // A blast hits in the step its checker answers: the enemies it lists that stand within its
    // radius and have fewer hit points than a step before count for the shot's weapon.
    void Watch() {
        if (!watching) return;
        // Pooled shots come back as new ones: only those still out keep their last state.
        std::map<Explosive*, bool> hitNowBy;
        for (Explosive* x : world->FindObjectsOfType<Explosive>()) {
            const bool hitNow = x->isHit;
            const auto last = hitSeen.find(x);
            const bool was = last != hitSeen.end() && last->second;
            hitNowBy[x] = hitNow;
            if (hitNow && !was) {
                const int weapon = x->projectileAttInfo.WeaponID();
                ++blasts[weapon];
                const glm::vec3 at = x->transform()->position();
                for (const auto& t : x->targets) {
                    engine::Object* o = t.Get();
                    EnemyController* e = o ? o->GetComponentInParent<EnemyController>(true) : nullptr;
                    if (!e) continue;
                    const auto before = hpBefore.find(e);
                    if (before == hpBefore.end() || e->Hp >= before->second) continue;
                    glm::vec3 flat = e->transform()->position() - at;
                    flat.y = 0;
                    // The checker reaches the enemy's colliders: a unit of body around its root.
                    if (glm::length(flat) <= x->radiusOfBlast * 1.5f + 1) ++hurtBy[weapon];
                }
            }
        }
        hitSeen.swap(hitNowBy);
        // A burning enemy that has just died, with a flame burst standing at it.
        for (EnemyController* e : world->FindObjectsOfType<EnemyController>()) {
            if (e->TableEnemyID <= 0) continue;
            const auto before = hpBefore.find(e);
            const bool justDied = e->IsDead() && before != hpBefore.end() && before->second > 0;
            if (!e->IsDead() && Burning(e)) burnt.insert(e);
            if (!justDied || !burnt.count(e)) continue;
            for (Explosive_Flame* f : world->FindObjectsOfType<Explosive_Flame>())
                if (f->gameObject()->activeInHierarchy() && f->isFuzeActive &&
                    glm::distance(f->transform()->position(), e->transform()->position()) < 3)
                    ++flameBursts;
        }
        hpBefore.clear();
        for (EnemyController* e : world->FindObjectsOfType<EnemyController>()) hpBefore[e] = e->Hp;
        for (EnemyController* e : std::vector<EnemyController*>(burnt.begin(), burnt.end()))
            if (!hpBefore.count(e)) burnt.erase(e);
    }

    static WeaponController* HeroWeapon() {
        return HeroController::Active ? HeroController::Active->weaponController : nullptr;
    }
    static int HeroWeaponID() {
        WeaponController* w = HeroWeapon();
        return w && w->weaponDataNow ? w->weaponDataNow->m_ID : 0;
    }
    static ObstacleInfo_TurretBase* SlotAt(int x, int y) {
        for (ObstacleInfo* o : BattleManager::obstacles)
            if (auto* s = dynamic_cast<ObstacleInfo_TurretBase*>(o))
                if (s->RootVector2[0] == x && s->RootVector2[1] == y) return s;
        ADD_FAILURE() << "no slot on " << x << ", " << y;
        return nullptr;
    }
    bool watching = true;
    std::map<Explosive*, bool> hitSeen;
    std::map<EnemyController*, double> hpBefore;
    std::set<EnemyController*> burnt;
    std::map<int, int> blasts, hurtBy;
    int flameBursts = 0;
};

TEST_F(ExplosivesBattleScenario, GrenadesFlamesAndThrowingTurretsWinTheTurretStreet) {
    Boot("win", 7);
    ASSERT_TRUE(RunUntil(
        [] {
            return BattleManager::idleMapDataNow && BattleManager::Active &&
                   !BattleManager::Active->NextStageAnimationFlag && HeroWeapon();
        },
        60));
    // The deck: the twin-shot launcher first, the flamethrower second.
    DataManager::SetDeckWeaponID(29, 0);
    DataManager::SetDeckWeaponID(27, 1);
    HeroController::Active->RecreatWeaponInfo(true);
    ASSERT_NE(dynamic_cast<GrenadeLauncherController*>(HeroWeapon()), nullptr);
    ASSERT_EQ(HeroWeaponID(), 29);

    BattleManager::Active->BattleActiveStart(5101, BattleManager::BossState::TurretNormal);
    ASSERT_TRUE(RunUntil(
        [] {
            return BattleManager::NowState == BattleManager::State::Boss && BattleUI::Active &&
                   BattleUI::Active->gameObject()->activeInHierarchy() &&
                   !BattleManager::Active->NextStageAnimationFlag && BattleManager::StageID == 1 &&
                   BattleManager::BattleStart;
        },
        20));
    GlobalTestAccess::ClearSoundRequests();

    // The launcher's grenades: blasts that hurt the enemies around them.
    ASSERT_TRUE(RunUntil([&] { return hurtBy[29] >= 3; }, 90))
        << "launcher blasts " << blasts[29] << ", that hurt " << hurtBy[29];

    // The flamethrower: a switch as the weapon buttons make it, once the switch is ready.
    ASSERT_TRUE(RunUntil(
        [] {
            if (HeroWeaponID() != 27) HeroController::Active->TryToChangeWeapon(1);
            return HeroWeaponID() == 27;
        },
        10));
    ASSERT_NE(dynamic_cast<FlamethrowerController*>(HeroWeapon()), nullptr);
    ASSERT_TRUE(RunUntil([&] { return !burnt.empty(); }, 60)) << "an enemy with the burn buff";
    ASSERT_TRUE(RunUntil([&] { return flameBursts > 0; }, 90)) << "a burning enemy's flame explosion";

    // The throwing turrets, with the hero holding fire.
    AutoPlayer::mode = AutoPlayer::Mode::Lose;
    BattleManager::GearNum = 120 + 140 + 160;  // the three builds
    ObstacleInfo_TurretBase* grenade = SlotAt(3, 8);
    ObstacleInfo_TurretBase* frost = SlotAt(0, 4);
    ObstacleInfo_TurretBase* launcher = SlotAt(1, 8);
    ASSERT_TRUE(grenade && frost && launcher);
    // Built as the list's build button builds (the list itself is the turret street test's).
    ASSERT_TRUE(grenade->BuildTurret(10101));
    ASSERT_TRUE(frost->BuildTurret(10201));
    ASSERT_TRUE(launcher->BuildTurret(10801));
    EXPECT_EQ(BattleManager::GearNum, 0);
    ASSERT_TRUE(RunUntil([&] { return hurtBy[10101] > 0 && hurtBy[10201] > 0 && hurtBy[10801] > 0; }, 120))
        << "turret blasts that hurt: grenade " << hurtBy[10101] << " of " << blasts[10101] << ", frost "
        << hurtBy[10201] << " of " << blasts[10201] << ", launcher " << hurtBy[10801] << " of "
        << blasts[10801];

    // The rest of the fight, the hero firing again.
    AutoPlayer::mode = AutoPlayer::Mode::Win;
    watching = false;
    ASSERT_TRUE(RunUntil([] { return BattleManager::NowState != BattleManager::State::Boss; }, 600))
        << "stage " << BattleManager::StageID << ", " << BattleManager::enemys.size() << " enemies";
    int wins = 0;
    for (const auto& r : GlobalTestAccess::SoundRequests()) wins += r.name == "Voice_Win";
    EXPECT_EQ(wins, 1) << "the fight is won";
}

}  // namespace
