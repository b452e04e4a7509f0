// Gate and quest obstacles: one portal per cell kept open until its last gate falls, the gate's
// spawn settings, nothing in the idle map, the quest's portal and scheduled group, and bad rows.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../battle/BattleTestSupport.h"
#include "../battle/FlowTestSupport.h"
#include "GameRecorders.h"
#include "battle/Portal.h"
#include "data/EnemyGroupData.h"
#include "data/Global.h"
#include "data/LootRandomData.h"
#include "enemies/ObstacleController_Gate.h"
#include "enemies/ObstacleController_Quest.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/resource/Template.h"
#include "profile/LootManager.h"

namespace {

// Builds gate and quest obstacles from their templates and watches the portals, scheduled spawns,
// sounds and loot that come of them. SetUp swaps the group and loot tables for small ones and
// hooks the pickup spawner, which records into drops. Make builds an obstacle and runs a frame; a
// huge hit through GetDamage then brings it down, and the results show in Portal::portals and
// BattleManager::enemyBornInfos. Portals, tables and hook are static and outlive a test, so
// TearDown has to undo them.
class GateObstacleTest : public battletest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        Portal::ResetStatics();
        // Both tables are saved before emplace empties them.
        savedGroups = DataTables::EnemyGroupTable;
        savedLoot = DataTables::LootRandomTable;
        DataTables::EnemyGroupTable.emplace();
        DataTables::LootRandomTable.emplace();
        for (int id : Global::ObstacleLootIDs) {
            auto t = std::make_shared<LootRandomData>();
            t->m_Id = id;
            t->m_GroupType = 1;
            // One element with the table's own id as its value, so a recorded drop tells which
            // loot table it came from.
            t->lootElements = {{int(LootManager::LootType::Bullet), id, 1}};
            (*DataTables::LootRandomTable)[id] = t;
        }
        LootManager::SpawnPickup = [this](const std::string&, glm::vec3, int, int, LootManager::LootType,
                                          double v, int) { drops.push_back(int(v)); };
        Level(1, 40, 4);
        // Group 2 is the quest's and brings 1001, group 5 is the gates' and brings 1002, so the id
        // of a spawned enemy tells which kind of obstacle called it.
        Enemy(1001);
        Enemy(1002);
        (*DataTables::EnemyGroupTable)[2] = flowtest::Group(2, 0, {1001}, {100});
        (*DataTables::EnemyGroupTable)[5] = flowtest::Group(5, 0, {1002}, {100});
        // A portal is looked up as a row of the enemy table and built from that row's template.
        EnemyData& portal = Enemy(Portal::SmallPortalID);
        portal.m_Prefab = "EnemyPrefab/Portal/Portal_Small";
        BattleManager::NowState = BattleManager::State::Boss;
        GlobalTestAccess::ClearSoundRequests();
    }
    void TearDown() override {
        // The world is destroyed while the hook and the small tables are still in place. The hook
        // captures this fixture, so it must be cleared before the fixture goes.
        world.reset();
        LootManager::SpawnPickup = nullptr;
        Portal::ResetStatics();
        DataTables::EnemyGroupTable = savedGroups;
        DataTables::LootRandomTable = savedLoot;
        BattleFixture::TearDown();
    }

    // Null if the template or its component T is not found. The frame runs even then, and its 0.02
    // s count against the life of a portal already open.
    template <class T>
    T* Make(const char* path) {
        engine::Object* o = engine::Instantiate(path);
        world->Step(0.02);  // starts: the footprint registers
        return o ? o->GetComponent<T>() : nullptr;
    }
    // Counts the requests with exactly this name since the last ClearSoundRequests; the comparison
    // adds 1 or 0.
    static int Sounds(const std::string& name) {
        int n = 0;
        for (const auto& r : GlobalTestAccess::SoundRequests())
            n += r.operation == "PlaySFX" && r.name == name;
        return n;
    }

    std::vector<int> drops;
    std::optional<TableOf<EnemyGroupData>> savedGroups;
    std::optional<TableOf<LootRandomData>> savedLoot;
};

// The portal lists its gates and a gate holds a handle to its portal. The second gate finds the
// portal open on its cell and joins it. A falling gate leaves the list, and the portal starts to
// close once the list is empty.
TEST_F(GateObstacleTest, GatesOnOneCellShareOnePortalUntilTheLastFalls) {
    auto* a = Make<ObstacleController_Gate>("MapPrefab/Obstacle/Obstacle_Gate_A");
    auto* b = Make<ObstacleController_Gate>("MapPrefab/Obstacle/Obstacle_Gate_B");
    ASSERT_TRUE(a && b);
    ASSERT_EQ(Portal::portals.size(), 1u);
    Portal* p = Portal::portals[0];
    EXPECT_EQ(a->portal.Get(), p);
    EXPECT_EQ(b->portal.Get(), p);
    EXPECT_EQ(b->CheckPortal(), p);
    EXPECT_EQ(p->obstacleController_Gates.size(), 2u);
    // Opened for 9999 s on the gate's cell with the gate's spawn settings.
    EXPECT_FLOAT_EQ(p->LifeTime, 9999 - 0.02f * 2);
    EXPECT_EQ(p->Pos, glm::vec2(2, 17));
    EXPECT_EQ(p->transform()->position(), glm::vec3(0, 0, 39));
    EXPECT_EQ(p->CreatEnemyGroupID, 5);
    EXPECT_FLOAT_EQ(p->CreatEnemyMin, 3);
    EXPECT_FLOAT_EQ(p->CreatEnemyMax, 5);
    EXPECT_FLOAT_EQ(p->CreatEnemyHpFix, 100);
    EXPECT_FLOAT_EQ(p->CreatEnemyAttackFix, 100);
    // The countdown is drawn between the minimum and the maximum, so only its range can be
    // checked.
    EXPECT_GE(p->CreatEnemyTimer, 3);
    EXPECT_LE(p->CreatEnemyTimer, 5);
    EXPECT_EQ(Sounds("PortalOpen"), 1);

    // It spawns the gate's group: runners.
    world->Advance(7.5);
    // 7.5 s is longer than the longest countdown of 5 s, so a spawn has come whatever was drawn.
    ASSERT_FALSE(BattleManager::enemys.empty());
    EXPECT_EQ(BattleManager::enemys[0]->TableEnemyID, 1002);

    // The handle tells whether the portal is gone; p itself must not be read once it is destroyed.
    engine::Handle<Portal> h(p);
    a->GetDamage(1e9, WeaponController::DamageType::Strike, 0);
    EXPECT_FALSE(p->IsClosing()) << "the other gate still stands";
    EXPECT_EQ(p->obstacleController_Gates.size(), 1u);
    b->GetDamage(1e9, WeaponController::DamageType::Strike, 0);
    EXPECT_TRUE(p->IsClosing());
    ASSERT_TRUE(p->animator);
    EXPECT_TRUE(p->animator->GetBool("IsHide"));
    EXPECT_EQ(Sounds("PortalClose"), 1);
    world->Advance(1.6);
    EXPECT_FALSE(h);
    EXPECT_TRUE(Portal::portals.empty());
}

TEST_F(GateObstacleTest, IdleMapGatesAndQuestsOnlyBreakAndDropLoot) {
    // Set before the obstacles are built, since a gate opens its portal in its first frame. The
    // quest acts when it falls, so both are brought down before the portals are counted again.
    BattleManager::NowState = BattleManager::State::Idle;
    auto* gate = Make<ObstacleController_Gate>("MapPrefab/Obstacle/Obstacle_Gate_A");
    auto* quest = Make<ObstacleController_Quest>("MapPrefab/Obstacle/Obstacle_Quest");
    ASSERT_TRUE(gate && quest);
    EXPECT_TRUE(Portal::portals.empty());
    EXPECT_EQ(gate->GetDamage(1e9, WeaponController::DamageType::Strike, 0), 2);
    EXPECT_EQ(quest->GetDamage(1e9, WeaponController::DamageType::Strike, 0), 2);
    world->Step(0.02);
    EXPECT_TRUE(Portal::portals.empty());
    EXPECT_TRUE(BattleManager::enemyBornInfos.empty());
    EXPECT_EQ(drops.size(), 2u) << "both drop their loot";
    // A collider may already be gone with its object; those still there must be disabled.
    for (const auto& c : gate->colliders)
        if (c) {
            EXPECT_FALSE(c->enabled());
        }
}

// Unlike a gate, the quest opens nothing until it falls. Its enemies then come from the schedule
// in enemyBornInfos, while the portal only stands on the cell where they appear.
TEST_F(GateObstacleTest, QuestOpensAShortPortalOnItsRootCellAndSchedulesItsGroup) {
    BattleManager::BattleStartTime = 12;
    auto* quest = Make<ObstacleController_Quest>("MapPrefab/Obstacle/Obstacle_Quest");
    ASSERT_TRUE(quest);
    EXPECT_TRUE(Portal::portals.empty());
    quest->GetDamage(1e9, WeaponController::DamageType::Strike, 0);
    ASSERT_EQ(Portal::portals.size(), 1u);
    Portal* p = Portal::portals[0];
    EXPECT_EQ(p->Pos, glm::vec2(2, 9));
    EXPECT_FLOAT_EQ(p->LifeTime, 1.5f);
    EXPECT_EQ(p->CreatEnemyGroupID, 0) << "the portal itself spawns nothing";
    ASSERT_EQ(BattleManager::enemyBornInfos.size(), 1u);
    const auto& entry = BattleManager::enemyBornInfos[0];
    EXPECT_EQ(entry.EnemyId, 1001);
    EXPECT_EQ(entry.Pos, glm::vec2(2, 9));
    // One second after the 12 set as BattleStartTime, a shorter wait than the portal's 1.5 s.
    EXPECT_FLOAT_EQ(entry.BornTime, 13);
    EXPECT_EQ(entry.AttackPercent, 100);
    EXPECT_EQ(entry.HpPercent, 100);
    EXPECT_EQ(entry.ScalePercent, 100);
    EXPECT_EQ(entry.LootID, 0);
    // A spawn is due, so the spawning may not count as finished.
    EXPECT_FALSE(BattleManager::CreatEnemyFinishFlag);
    EXPECT_EQ(drops.size(), 1u) << "and it breaks as any obstacle";
    // The entry spawns on the portal's cell, and its coming is announced.
    GlobalTestAccess::ClearSoundRequests();
    EXPECT_NE(battle->CreatNewEnemy(entry, 1), nullptr);
    EXPECT_EQ(Sounds("PortalEnemy"), 1);
    // No frame has run since the portal opened, so its full 1.5 s remain: 1.49 s leave it open,
    // 1.51 s do not.
    world->Advance(1.49);
    EXPECT_FALSE(p->IsClosing());
    world->Advance(0.02);
    EXPECT_TRUE(p->IsClosing()) << "its 1.5 s are over";
    // Closing takes time too, and the portal leaves the list only at its end.
    world->Advance(1.5);
    EXPECT_TRUE(Portal::portals.empty());
}

// Covers two ways to be left without a portal: the row is missing, or its template carries no
// Portal. Either way the obstacle must break as usual, with GetDamage returning 2. Two gates and a
// quest ask for the same row, yet one error line is logged.
TEST_F(GateObstacleTest, AMissingPortalRowOrTemplateIsSaidOnceAndTheObstaclesStillWork) {
    flowtest::LogLines log;
    DataTables::EnemyTable->erase(Portal::SmallPortalID);
    auto* a = Make<ObstacleController_Gate>("MapPrefab/Obstacle/Obstacle_Gate_A");
    auto* b = Make<ObstacleController_Gate>("MapPrefab/Obstacle/Obstacle_Gate_B");
    ASSERT_TRUE(a && b);
    // An empty handle is a valid state for a gate: it falls below with no portal to leave.
    EXPECT_FALSE(a->portal);
    EXPECT_FALSE(b->portal);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("9100002"), std::string::npos);
    EXPECT_EQ(a->GetDamage(1e9, WeaponController::DamageType::Strike, 0), 2);

    // A row whose template is no portal: the quest breaks and schedules nothing.
    Enemy(Portal::SmallPortalID).m_Prefab = "EnemyPrefab/Zombie_Normal";
    auto* quest = Make<ObstacleController_Quest>("MapPrefab/Obstacle/Obstacle_Quest");
    ASSERT_TRUE(quest);
    EXPECT_EQ(quest->GetDamage(1e9, WeaponController::DamageType::Strike, 0), 2);
    // A frame is run so that the stray body's destruction has taken effect before the enemies are
    // looked at.
    world->Step(0.02);
    EXPECT_TRUE(Portal::portals.empty());
    EXPECT_TRUE(BattleManager::enemyBornInfos.empty());
    EXPECT_TRUE(BattleManager::enemys.empty()) << "the stray body is destroyed again";
    EXPECT_EQ(log.errors.size(), 1u) << "the row was said already";
}

}  // namespace
