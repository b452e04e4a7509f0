// The tank body on its shipped template: the wreck becomes ground, holds the win while it burns
// out, and every loot it drops comes a second late, by the tank's own loot rules.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../battle/BattleTestSupport.h"
#include "battle/BattleLayers.h"
#include "data/EnemyInfoData_Stage.h"
#include "data/LootRandomData.h"
#include "enemies/MBTController.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "profile/LootManager.h"
#include "weapons/WeaponController.h"

namespace {

using battletest::BattleFixture;
using DT = WeaponController::DamageType;

class TankTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        BattleLayers::Name();
        savedLoot = DataTables::LootRandomTable;
        DataTables::LootRandomTable.emplace();
        // Each loot table drops one pickup whose value names the table.
        for (int id : {7, 1001, 1002, 1101}) {
            auto t = std::make_shared<LootRandomData>();
            t->m_Id = id;
            t->m_GroupType = 1;
            t->lootElements = {{int(LootManager::LootType::Bullet), id, 1}};
            (*DataTables::LootRandomTable)[id] = t;
        }
        LootManager::SpawnPickup = [this](const std::string&, glm::vec3 at, int, int, LootManager::LootType,
                                          double v, int) {
            drops.push_back(int(v));
            dropAt.push_back(at);
        };
        Level(2, 100, 5);
        IdleMap(100, 100);
        EnemyData& row = Enemy(1082);
        row.m_Prefab = "EnemyPrefab/Tank_MBT";
        row.m_AIPrefab = "EnemyPrefab/AI/AI_Stand";
        row.m_MovePrefab = "EnemyPrefab/Move/Move_Stand";
        // The battle's own step would go on to the next stage; the tank is watched alone.
        battle->setEnabled(false);
    }
    void TearDown() override {
        LootManager::SpawnPickup = nullptr;
        DataTables::LootRandomTable = savedLoot;
        BattleFixture::TearDown();
    }
    MBTController* Tank(int lootId) {
        BattleManager::EnemyBornInfo born;
        born.LootID = lootId;
        return dynamic_cast<MBTController*>(battletest::Spawn(1082, 2, 3, 12, born));
    }
    // A staged battle on `map` whose script has `stages` stages, the second opening at once.
    void Staged(int stages) {
        map.m_BossLootID = 1101;
        map.m_LootID = 1001;
        script = std::make_shared<EnemyInfoData>();
        for (int s = 1; s <= stages; ++s) {
            auto stage = std::make_shared<EnemyInfoData_Stage>();
            stage->m_HpPercent = stage->m_AttackPercent = 100;
            stage->m_StartType = s == 1 ? 0 : 1;
            script->enemyInfoData_Stages[s] = stage;
        }
        BattleManager::NowState = BattleManager::State::Boss;
        BattleManager::NowBossStateType = BattleManager::BossStateType::NormalBoss;
        BattleManager::MapID_Now = &map;
        BattleManager::EnemyInfoData_Now = script;
        BattleManager::StageID = 1;
        BattleManager::CreatEnemyFinishFlag = true;
    }

    MapData map;
    std::shared_ptr<EnemyInfoData> script;
    std::vector<int> drops;
    std::vector<glm::vec3> dropAt;
    std::optional<TableOf<LootRandomData>> savedLoot;
};

TEST_F(TankTest, TheWreckBecomesGroundHoldsTheWinAndFades) {
    MBTController* tank = Tank(0);
    ASSERT_TRUE(tank);
    ASSERT_TRUE(tank->BaseColliderObj);
    EXPECT_EQ(tank->BaseColliderObj->name(), "Hull");
    EXPECT_TRUE(tank->turretObj && tank->turretObjTarget && tank->gunObj && tank->gunObjTarget);
    const engine::Handle<engine::Object> body(tank->gameObject());

    EXPECT_EQ(tank->GetDamage(1e9, DT::Explosion, 0), 2);
    EXPECT_EQ(tank->BaseColliderObj->layer(), engine::LayerMask::NameToLayer("ColliderGround"));
    EXPECT_EQ(tank->BaseColliderObj->layer(), BattleLayers::ColliderGround);
    EXPECT_FLOAT_EQ(battle->BossWinDelayTime, 1);
    world->Advance(1.4, 50);
    EXPECT_FLOAT_EQ(battle->BossWinDelayTime, 1);
    world->Advance(0.2, 50);
    EXPECT_FLOAT_EQ(battle->BossWinDelayTime, 0);
    // The two-second fade starts 2 s after death.
    world->Advance(2.2, 50);
    EXPECT_TRUE(body);
    world->Advance(0.4, 50);
    EXPECT_FALSE(body);
}

// Taken away by a stage load while it holds the win, the wreck lets go of it: nothing else would.
TEST_F(TankTest, AWreckDestroyedWhileItHoldsTheWinLetsGo) {
    MBTController* tank = Tank(0);
    ASSERT_TRUE(tank);
    EXPECT_EQ(tank->GetDamage(1e9, DT::Strike, 0), 2);
    world->Advance(0.5, 50);
    ASSERT_FLOAT_EQ(battle->BossWinDelayTime, 1);
    world->Destroy(tank->gameObject());
    world->Advance(0.1, 50);
    EXPECT_FLOAT_EQ(battle->BossWinDelayTime, 0);
}

struct LootCase {
    const char* name;
    int stages;       // 0: the idle map
    int stageOverId;  // the map's m_StageOverLootID
    int lootFlag;     // the row's m_LootFlag
    int ownId;        // the spawn's loot id
    std::vector<int> drops;
};

class TankLoot : public TankTest, public ::testing::WithParamInterface<LootCase> {};

TEST_P(TankLoot, DropsOneSecondLate) {
    const LootCase& c = GetParam();
    DataTables::EnemyTable->at(1082)->m_LootFlag = c.lootFlag;
    if (c.stages > 0) Staged(c.stages);
    map.m_StageOverLootID = c.stageOverId;
    MBTController* tank = Tank(c.ownId);
    ASSERT_TRUE(tank);
    const glm::vec3 aim = tank->AimPointWorldPosition();
    ASSERT_EQ(tank->GetDamage(1e9, DT::Strike, 0), 2);
    world->Advance(0.9, 50);
    EXPECT_TRUE(drops.empty());
    world->Advance(0.2, 50);
    EXPECT_EQ(drops, c.drops);
    for (const glm::vec3& at : dropAt) EXPECT_FLOAT_EQ(at.y, aim.y + 1);  // lifted one unit
    world->Advance(2, 50);
    EXPECT_EQ(drops, c.drops);
}

INSTANTIATE_TEST_SUITE_P(
    Battles, TankLoot,
    ::testing::Values(LootCase{"BossLootAsTheLastEnemyOfTheLastStage", 1, 1002, 1, 7, {1101}},
                      LootCase{"StageOverLootWhenAStageClears", 2, 1002, 1, 7, {1002}},
                      // No fall back to the enemy's rule, which would drop nothing with flag 0.
                      LootCase{"OwnIdWithoutAStageOverId", 2, 0, 0, 7, {7}},
                      LootCase{"OwnLootInTheIdleMap", 0, 0, 1, 7, {7}},
                      LootCase{"NoOwnLootWithFlagZero", 0, 0, 0, 7, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
