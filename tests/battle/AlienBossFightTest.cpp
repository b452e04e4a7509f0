// The alien boss battle (map 101) on the shipped tables and templates: force fields, a big snake,
// eggs, jumpers, an obstacle breaker, serpents and the crawler boss opening its portals, among buff
// obstacles whose auras reach every alien and an exploding barrel, from the boss button back to the
// idle map, won and lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "GameRecorders.h"
#include "ShippedBattleTest.h"
#include "battle/BattleManager.h"
#include "battle/ObstacleInfo.h"
#include "battle/Portal.h"
#include "battle/RoadBlockGroup.h"
#include "data/IdleMapData.h"
#include "data/MapData.h"
#include "enemies/EnemyAImanager_Alien_Crawler.h"
#include "enemies/EnemyBuff.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyMoveManager.h"
#include "enemies/ExplosionObstacleController.h"
#include "enemies/ObstacleController_Buff.h"
#include "engine/core/Time.h"
#include "profile/DataManager.h"
#include "projectiles/EnemyBomb.h"

namespace {

// Stands in for a deck that reaches row 12: every quarter second each enemy there takes 40 % of its
// hit points (a force field one), a boss 10 %. A boss is spared until it stands at its attack row,
// and any enemy while a buff shields it.
class SteadyDeck : public engine::Behaviour {
public:
    bool firing = true;
    std::set<int64_t> hit;  // every enemy the deck has hit, by instance

protected:
    void Update() override {
        if (!firing) return;
        clock += engine::Time::deltaTime();
        if (clock < 0.25f) return;
        clock -= 0.25f;
        const std::vector<EnemyController*> live = BattleManager::enemys;
        std::vector<engine::Handle<EnemyController>> targets(live.begin(), live.end());
        for (const auto& h : targets) {
            EnemyController* e = h.Get();
            const EnemyMoveManager* mover = e ? e->enemyMoveManager.Get() : nullptr;
            if (!e || e->IsDead() || !mover || !mover->NowPos || mover->NowPos->y > 12) continue;
            if (e->EnemyTableData && e->EnemyTableData->m_IsBoss && !mover->isArrivedAttackPos()) continue;
            const auto strike = WeaponController::DamageType::Strike;
            if (e->GetDamageRatioByBuff(strike) < 1) continue;
            hit.insert(e->GetInstanceID());
            const bool boss = e->EnemyTableData && e->EnemyTableData->m_IsBoss;
            e->GetDamage(e->Hp_Max * (boss ? 0.1 : 0.4), strike, 0);
        }
    }
    float clock = 0;
};

// What the fight showed, frame by frame.
class Watcher : public engine::Behaviour {
public:
    std::map<int64_t, int> kindOf;      // every enemy seen, by instance
    std::map<int64_t, bool> diedUnhit;  // eggs that died without a hit of the deck
    std::set<int> kinds;
    std::set<int> crawlerPhases;  // the thresholds of the phases seen
    std::set<int> summoned;       // kinds that came during stage 2 but the crawler and serpents
    size_t portalsOpen = 0;       // the most portals open at once
    size_t portalsInPhase = 0;    // the most open while a crawler phase ran
    std::map<int, std::set<int>> aurasOf;  // the obstacle aura and marker buffs seen, by kind
    const SteadyDeck* deck = nullptr;

protected:
    void Update() override {
        portalsOpen = std::max(portalsOpen, Portal::portals.size());
        for (const EnemyController* e : BattleManager::enemys) {
            kindOf[e->GetInstanceID()] = e->TableEnemyID;
            kinds.insert(e->TableEnemyID);
            if (BattleManager::StageID == 2 && e->TableEnemyID != 1141 && e->TableEnemyID / 10 != 105)
                summoned.insert(e->TableEnemyID);
            if (const auto* c = dynamic_cast<const EnemyAImanager_Alien_Crawler*>(e->enemyAImanager.Get()))
                if (c->DefenceFlag) {
                    crawlerPhases.insert(c->EffectIndex);
                    portalsInPhase = std::max(portalsInPhase, Portal::portals.size());
                }
            if (e->IsDead()) continue;
            for (const auto& b : e->GetBuffList()) {
                const int id = b->TableBuffID;
                if (b->LifeTime > 0 && ((id > 210100 && id < 210400) || (id > 900100 && id < 900800)))
                    aurasOf[e->TableEnemyID].insert(id);
            }
        }
        for (const auto& [id, kind] : kindOf) {
            if (kind != 1045 || diedUnhit.count(id)) continue;
            const bool live =
                std::any_of(BattleManager::enemys.begin(), BattleManager::enemys.end(),
                            [id = id](const EnemyController* e) { return e->GetInstanceID() == id; });
            if (!live) diedUnhit[id] = !deck->hit.count(id);
        }
    }
};

class AlienBossFightTest : public battletest::ShippedBattleTest {
protected:
    void SetUp() override {
        ShippedBattleTest::SetUp();
        if (!Ready()) return;
        testsupport::ResetGameRecorders();
        bm = MakeField();
        engine::Object* root = world->CreateObject("RoadBlock");
        barricade = root->AddComponent<RoadBlockGroup>();
        for (float x : {-4.0f, 0.0f, 4.0f}) {
            engine::Object* anchor = world->CreateObject("Anchor", root);
            anchor->transform()->setPosition(glm::vec3(x, 0, 4));
            barricade->RoadPosObj.emplace_back(anchor);
        }
        barricade->RoadBlockPrefab.path = "MapPrefab/RoadBlock/RoadBlock_Segment";
        deck = world->CreateObject("Deck")->AddComponent<SteadyDeck>();
        watcher = world->CreateObject("Watcher")->AddComponent<Watcher>();
        watcher->deck = deck;
        world->Advance(0.5);
        ASSERT_NE(BattleManager::idleMapDataNow, nullptr);
        // The first idle map's boss button leads to the alien battle.
        ASSERT_NE(DataTables::GetMapData(101), nullptr);
        (*DataTables::IdleMapTable)[1]->m_MapID = 101;
    }
    void StartBossFight() {
        deck->firing = false;
        BattleManager::KillNum = BattleManager::idleMapDataNow->m_KillNumMax;
        DataManager::IdleMapKillNum(BattleManager::KillNum);
        bm->BossFightStart(0);
        ASSERT_EQ(BattleManager::NowState, BattleManager::State::Boss);
        ASSERT_TRUE(RunUntil([] { return BattleManager::StageID == 1 && BattleManager::BattleStart; }, 5));
        EXPECT_EQ(BattleManager::MapID_Now->m_ID, 101);
        ASSERT_TRUE(RunUntil([] { return !BattleManager::obstacles.empty(); }, 1)) << "the footprints register";
    }
    template <class F>
    bool RunUntil(F done, double seconds) {
        return battletest::StepUntil(*world, done, seconds);
    }
    template <class T>
    static std::vector<T*> Standing() {
        std::vector<T*> out;
        for (ObstacleInfo* info : BattleManager::obstacles)
            if (T* o = info->gameObject()->GetComponent<T>(); o && !o->IsDead()) out.push_back(o);
        return out;
    }
    // Live enemies within `radius` of `at` on the ground.
    static std::vector<engine::Handle<EnemyController>> Near(glm::vec3 at, float radius) {
        std::vector<engine::Handle<EnemyController>> out;
        for (EnemyController* e : BattleManager::enemys) {
            glm::vec3 p = e->transform()->position();
            p.y = at.y;
            if (!e->IsDead() && glm::distance(p, at) <= radius) out.emplace_back(e);
        }
        return out;
    }

    BattleManager* bm = nullptr;
    RoadBlockGroup* barricade = nullptr;
    SteadyDeck* deck = nullptr;
    Watcher* watcher = nullptr;
};

TEST_F(AlienBossFightTest, WonFightThroughBothStagesRaisesTheIdleMap) {
    StartBossFight();
    ASSERT_FALSE(HasFatalFailure());
    // The first stage's field: three buff obstacles, the crate and the barrel.
    ASSERT_EQ(Standing<ObstacleController_Buff>().size(), 3u);
    ASSERT_EQ(Standing<ExplosionObstacleController>().size(), 1u);
    ExplosionObstacleController* barrel = Standing<ExplosionObstacleController>()[0];
    auto* bomb = barrel->gameObject()->GetComponentInChildren<EnemyBomb>(true);
    ASSERT_TRUE(bomb);
    const glm::vec3 at = barrel->transform()->position();
    // Aliens walk up to the barrel; shot apart, its blast hurts every one of them next to it.
    ASSERT_TRUE(RunUntil([at] { return !Near(at, 2.5f).empty(); }, 60));
    std::vector<engine::Handle<EnemyController>> close = Near(at, 2.5f);
    std::vector<double> hpBefore;
    for (const auto& h : close) hpBefore.push_back(h->Hp);
    ASSERT_EQ(barrel->GetDamage(1e12, WeaponController::DamageType::Strike, 0), 2);
    ASSERT_TRUE(RunUntil([bomb] { return bomb->isHit; }, 1)) << "the blast never reported";
    for (size_t i = 0; i < close.size(); ++i) {
        const EnemyController* e = close[i].Get();
        if (!e) continue;  // gone with the blast
        EXPECT_TRUE(e->IsDead() || e->Hp < hpBefore[i]) << e->TableEnemyID;
    }
    EXPECT_EQ(BattleManager::MapPointInfo[2][10], 0);  // the grid let the barrel go

    deck->firing = true;
    ASSERT_TRUE(RunUntil([] { return BattleManager::StageID == 2; }, 120));
    EXPECT_GE(GuideTipsManagerTestAccess::ForceFieldTipsRequests(), 2);  // both force fields came
    // Both eggs hatched out of the deck's reach, and their brood came.
    int hatched = 0;
    for (const auto& [id, unhit] : watcher->diedUnhit) hatched += unhit ? 1 : 0;
    EXPECT_EQ(hatched, 2);
    for (int kind : {1041, 1042, 1044, 1045, 1047, 1048})
        EXPECT_TRUE(watcher->kinds.count(kind)) << kind;
    // A serpent of the group's random pick.
    EXPECT_TRUE(watcher->kinds.count(1051) || watcher->kinds.count(1052) || watcher->kinds.count(1053));
    ASSERT_TRUE(RunUntil([] { return BattleManager::NowState == BattleManager::State::Idle; }, 240));
    // The crawler came to its row and went through both phases; its two portals sent their groups.
    EXPECT_TRUE(watcher->kinds.count(1141));
    EXPECT_EQ(watcher->crawlerPhases, (std::set<int>{0, 1}));
    EXPECT_EQ(watcher->portalsOpen, 2u);
    EXPECT_GE(watcher->portalsInPhase, 1u);  // opened by the crawler's phases
    // The buff obstacles stood through both stages: one of each kind gives every alien the first
    // level of each aura and the marker of all three, the crawler too.
    const std::set<int> allThree{210101, 210201, 210301, 900701};
    for (int kind : {1041, 1044, 1047, 1141}) {
        std::set<int> seen = watcher->aurasOf[kind];
        EXPECT_TRUE(std::includes(seen.begin(), seen.end(), allThree.begin(), allThree.end())) << kind;
        for (int id : seen) EXPECT_TRUE(allThree.count(id)) << kind << " " << id;
    }
    EXPECT_FALSE(watcher->summoned.empty());
    for (int kind : watcher->summoned)
        EXPECT_TRUE(kind == 1041 || kind == 1042 || kind == 1047 || kind == 1043 || kind == 1046) << kind;
    EXPECT_EQ(DataManager::IdleMapID(), 2);
    EXPECT_GT(RoadBlockGroup::RoadBlockHp, 0);
}

TEST_F(AlienBossFightTest, LostFightToTheAliensBlowsKeepsTheIdleMap) {
    StartBossFight();
    ASSERT_FALSE(HasFatalFailure());
    RoadBlockGroup::RoadBlockHp = 30;
    std::vector<engine::Handle<ObstacleController_Buff>> auras;
    for (ObstacleController_Buff* o : Standing<ObstacleController_Buff>()) auras.emplace_back(o);
    ASSERT_EQ(auras.size(), 3u);
    ASSERT_TRUE(RunUntil([] { return BattleManager::NowState == BattleManager::State::Idle; }, 120));
    // The aliens came with the auras of the three obstacles.
    EXPECT_FALSE(watcher->aurasOf.empty());
    for (const auto& [kind, seen] : watcher->aurasOf) EXPECT_TRUE(seen.count(900701)) << kind;
    EXPECT_EQ(RoadBlockGroup::RoadBlockHp, 0);
    EXPECT_EQ(BattleManager::StageID, 1);
    ASSERT_TRUE(RunUntil([this] { return !bm->NextStageAnimationFlag; }, 5));
    EXPECT_EQ(DataManager::IdleMapID(), 1);
    EXPECT_EQ(BattleManager::idleMapDataNow->m_IdleMapID, 1);
    // The battle's obstacles and their auras went with it.
    for (const auto& h : auras) EXPECT_FALSE(h);
    EXPECT_TRUE(ObstacleController_Buff::obstacleController_Buffs.empty());
}

}  // namespace
