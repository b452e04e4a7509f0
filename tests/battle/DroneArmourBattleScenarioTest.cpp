// The whole game on the shipped tables and templates: the drone and armour trial (map 5302), where
// the patrol drone flies its four cells, the healing drone mends a hurt battle drone, the shooters
// (the shielded one once its shield is gone) wear the road blocks down with their shots, and a
// killed tank arms its bomb a second later. Hit enemies show their bars. The hero holds fire:
// the test's own "gun" removes whatever would only muddle what is watched.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "GameRecorders.h"
#include "WholeGameTest.h"
#include "battle/BattleManager.h"
#include "battle/RoadBlockGroup.h"
#include "data/EnemyData.h"
#include "enemies/EnemyAImanager.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyMoveManager.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "projectiles/Bullet.h"
#include "projectiles/EnemyBomb.h"
#include "projectiles/ShotTypes.h"
#include "ui/BattleEnemyHPBar.h"
#include "weapons/WeaponController.h"

namespace {

constexpr int TrialMap = 5302;
using DT = WeaponController::DamageType;

// Kills, every frame, each living enemy whose row is on the list.
class Cull : public engine::Behaviour {
public:
    std::set<int> ids;

protected:
    void Update() override {
        for (EnemyController* e : std::vector<EnemyController*>(BattleManager::enemys))
            if (e && !e->IsDead() && ids.count(e->TableEnemyID)) e->GetDamage(1e12, DT::Strike, 0);
    }
};

class DroneArmourBattleScenario : public battletest::WholeGameTest {
protected:
    void StartTrial() {
        Boot("", 11);
        ASSERT_TRUE(RunUntil(
            [] {
                return BattleManager::idleMapDataNow && BattleManager::Active &&
                       !BattleManager::Active->NextStageAnimationFlag;
            },
            60));
        cull = world->CreateObject("Cull")->AddComponent<Cull>();
        BattleManager::Active->BattleActiveStart(TrialMap, BattleManager::BossState::Normal);
        ASSERT_TRUE(RunUntil(
            [] {
                return BattleManager::NowState == BattleManager::State::Boss && BattleManager::StageID == 1 &&
                       BattleManager::BattleStart && !BattleManager::Active->NextStageAnimationFlag;
            },
            20));
        TapAwayBattleTips();
    }
    static EnemyController* Living(int id) {
        for (EnemyController* e : BattleManager::enemys)
            if (e && e->TableEnemyID == id && !e->IsDead()) return e;
        return nullptr;
    }
    static std::pair<int, int> Cell(const EnemyController* e) {
        const EnemyMoveManager* m = e ? e->enemyMoveManager.Get() : nullptr;
        if (!m || !m->NowPos) return {-1, -1};
        return {m->NowPos->x, m->NowPos->y};
    }
    static bool BarShownFor(EnemyController* e) {
        BattleEnemyHPBar* bar = e ? e->hPBar.Get() : nullptr;
        return bar && bar->enemyController.Get() == e && bar->IsShow() &&
               bar->gameObject()->activeInHierarchy();
    }

    Cull* cull = nullptr;
};

TEST_F(DroneArmourBattleScenario, DronesPatrolAHealerHealsShootersHitTheRoadBlocksAndATankIsWrecked) {
    StartTrial();
    ASSERT_FALSE(HasFatalFailure());
    // The bomb drones, the carrier, the armoured brawler and the second healer would only reach
    // the road blocks or blow up there: the test's gun takes them as they come.
    cull->ids = {1213, 1214, 1216, 1221, 1301};

    // The patrol drone's cells in the order it enters them, the healing of a hurt battle drone
    // and its bar, all in one run of the battle.
    std::vector<std::pair<int, int>> visited;
    bool hurt = false;
    double hurtHp = 0, hurtMax = 0, healedHp = 0;
    bool barAfterHit = false;
    const std::vector<std::pair<int, int>> patrol{{0, 14}, {4, 14}, {4, 9}, {0, 9}};
    // The four cells in their order, whatever cells it crosses between them.
    const auto patrolled = [&] {
        size_t next = 0;
        for (const auto& c : visited)
            if (next < patrol.size() && c == patrol[next]) ++next;
        return next == patrol.size();
    };
    ASSERT_TRUE(RunUntil(
        [&] {
            if (EnemyController* d = Living(1202)) {
                const auto c = Cell(d);
                if (c.first >= 0 && (visited.empty() || visited.back() != c)) visited.push_back(c);
            }
            EnemyController* drone = Living(1211);
            EnemyController* partner = Living(1212);
            if (!hurt && drone && partner && Living(1215) && drone->transform()->position().z <= 33 &&
                partner->transform()->position().z <= 33) {
                // Half of each one's hit points, the healer's pair.
                drone->GetDamage(drone->Hp_Max / 2, DT::Strike, 0);
                partner->Hp = partner->Hp_Max / 2;
                hurt = true;
                hurtHp = drone->Hp;
                hurtMax = drone->Hp_Max;
            } else if (hurt && !barAfterHit) {
                barAfterHit = BarShownFor(drone);  // the bar looks on its next frame
            }
            if (hurt && healedHp == 0 && drone && drone->Hp > hurtHp) healedHp = drone->Hp;
            return patrolled() && healedHp > 0;
        },
        90))
        << "patrol cells seen: " << visited.size() << ", hurt " << hurt << ", healed " << healedHp;
    EXPECT_TRUE(barAfterHit) << "the hit battle drone shows its bar";
    EXPECT_LT(hurtHp, hurtMax);
    // One tick of the healer: 10 % of the maximum.
    EXPECT_NEAR(healedHp, hurtHp + hurtMax * 0.1, 1e-6 * hurtMax);
    EXPECT_LE(healedHp, hurtMax * 0.9 + 1e-9);

    // Now only the shooters and the tank may touch the road blocks: the battle and healing drones go.
    cull->ids.insert({1211, 1212, 1215});
    ASSERT_TRUE(RunUntil([] { return !Living(1211) && !Living(1212) && !Living(1215); }, 2));

    // The shielded shooter fires only without its shield: one hit breaks it (the excess is
    // lost), and the next, on the body, shows its bar.
    ASSERT_TRUE(RunUntil([] { return Living(1304) != nullptr; }, 30));
    EnemyController* shielded = Living(1304);
    const double shooterHp = shielded->Hp;
    shielded->GetDamage(1e6, DT::Strike, 0);
    EXPECT_FALSE(shielded->IsDead()) << "the shield takes the whole hit";
    EXPECT_DOUBLE_EQ(shielded->Hp, shooterHp);
    world->Step(1.0 / 45);
    shielded->GetDamage(1, DT::Strike, 0);
    EXPECT_LT(shielded->Hp, shooterHp);
    world->Step(1.0 / 45);
    EXPECT_TRUE(BarShownFor(shielded));

    // Every fall of the road blocks' points comes within half a second of an enemy gun's shot.
    BulletTestAccess::ClearGivenLog();
    const double before = RoadBlockGroup::RoadBlockHp;
    std::set<int> guns;
    std::vector<float> shotTimes;
    size_t seenShots = 0;
    double last = before;
    int fallsWithoutShot = 0, falls = 0;
    float clock = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            clock += 1.0f / 45;
            const auto& log = BulletTestAccess::GivenLog();
            for (; seenShots < log.size(); ++seenShots)
                if (log[seenShots].ownerType == int(OwnerType::Enemy)) {
                    guns.insert(log[seenShots].weaponId);
                    shotTimes.push_back(clock);
                }
            if (RoadBlockGroup::RoadBlockHp < last) {
                ++falls;
                if (shotTimes.empty() || clock - shotTimes.back() > 0.5f) ++fallsWithoutShot;
            }
            last = RoadBlockGroup::RoadBlockHp;
            return guns.count(901) && guns.count(920) && falls >= 3;
        },
        90))
        << "guns seen " << guns.size() << ", falls " << falls;
    EXPECT_EQ(fallsWithoutShot, 0);
    EXPECT_LT(RoadBlockGroup::RoadBlockHp, before);

    // The tank: hit (its bar shows), then killed; the bomb is armed a second after the death.
    ASSERT_TRUE(RunUntil([] { return Living(1305) != nullptr; }, 30));
    EnemyController* tank = Living(1305);
    engine::Handle<EnemyBomb> bomb(tank->gameObject()->GetComponentInChildren<EnemyBomb>(true));
    ASSERT_TRUE(bomb);
    tank->GetDamage(1, DT::Strike, 0);
    world->Step(1.0 / 45);
    EXPECT_TRUE(BarShownFor(tank));
    tank->GetDamage(1e12, DT::Strike, 0);
    ASSERT_TRUE(tank->IsDead());
    EXPECT_FALSE(bomb->isFuzeActive);
    ASSERT_FALSE(RunUntil([&] { return bomb->isFuzeActive; }, 0.9));
    EXPECT_TRUE(RunUntil([&] { return bomb && (bomb->isFuzeActive || bomb->isDetonated); }, 0.25));

    // Everything else goes too, and the trial is won.
    for (int id : {1201, 1202, 1203, 1231, 1302, 1303, 1304, 1305}) cull->ids.insert(id);
    EXPECT_TRUE(RunUntil([] { return BattleManager::NowState == BattleManager::State::Idle; }, 90));
}

}  // namespace
