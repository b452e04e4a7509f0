/*
 * Checks which loot an enemy's death chooses (boss, stage or its own) and where its own loot comes
 * from. LootChoice builds a stage script and static battle state from a table row, kills a probe
 * enemy and compares the single recorded choice and the boss loot flag. The last test calls the
 * own-loot method directly with a replaced loot table and a recording pickup callback. Both work
 * on global battle state, so the set-up must come before the death or drop, and the callback and
 * table are put back afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../battle/BattleTestSupport.h"
#include "battle/ObstacleInfo.h"
#include "data/LootRandomData.h"
#include "enemies/EnemyController.h"
#include "enemies/ObstacleController.h"
#include "profile/LootManager.h"

namespace {

using battletest::BattleFixture;
using BST = BattleManager::BossStateType;
using BS = BattleManager::BossState;

// An enemy that records which loot its death chose.
class LootProbe : public EnemyController {
public:
    // The three overrides only note a tag, so no pickup is spawned and the order and number of
    // choices can be compared.
    std::vector<std::string> drops;
    void ShowBossLootObj() override { drops.push_back("boss"); }
    void ShowStageClearLootObj() override { drops.push_back("stage"); }
    void ShowLootObj_Enemy() override { drops.push_back("own"); }
};

struct LootCase {
    const char* name;
    bool staged;
    BST type;
    BS kind;
    int stage;
    int stages;         // stages 1..n in the script
    int nextStartType;  // m_StartType of stage + 1 when it exists
    bool allSpawned;
    bool lastAlive;  // no other live enemy
    bool fading;     // NextStageAnimationFlag
    bool bossObstacle;
    const char* drop;
    bool flag;  // GetBossLootFlag afterwards
};

class LootChoice : public BattleFixture, public ::testing::WithParamInterface<LootCase> {};

TEST_P(LootChoice, FollowsTheBattleRules) {
    const LootCase& c = GetParam();
    auto script = std::make_shared<EnemyInfoData>();
    for (int s = 1; s <= c.stages; ++s) {
        auto st = std::make_shared<EnemyInfoData_Stage>();
        // Only the stage after the current one gets the case's start type. With stage 4 of 8 that
        // is stage 5; when the current stage is the last, the value is never used.
        st->m_StartType = s == c.stage + 1 ? c.nextStartType : 0;
        script->enemyInfoData_Stages[s] = st;
    }
    BattleManager::NowState = c.staged ? BattleManager::State::Boss : BattleManager::State::Idle;
    BattleManager::NowBossStateType = c.type;
    BattleManager::NowBossState = c.kind;
    BattleManager::EnemyInfoData_Now = script;
    BattleManager::StageID = c.stage;
    BattleManager::CreatEnemyFinishFlag = c.allSpawned;
    battle->NextStageAnimationFlag = c.fading;
    // A standing boss obstacle holds back the boss loot in an Obstacal battle: with it the last
    // enemy drops its own loot, without it the boss loot.
    if (c.bossObstacle) {
        engine::Object* rock = world->CreateObject("BossRock");
        auto* boss = rock->AddComponent<ObstacleController>();
        boss->BorderRoot = world->CreateObject("Border", rock);
        boss->Hp = 100;  // standing: no level rows here
        BattleManager::AddNewObstacle(rock->AddComponent<ObstacleInfo>());
    }
    auto* probe = world->CreateObject("Enemy")->AddComponent<LootProbe>();
    // The probe is built by hand rather than spawned, so its part list and its place among the
    // live enemies are set up here.
    probe->GetallEnemyControllers();
    BattleManager::enemys.push_back(probe);
    EnemyController other;
    if (!c.lastAlive) BattleManager::enemys.push_back(&other);
    probe->MakeEnemyDie();
    // The list may hold the address of the local other, so it is emptied before that object goes
    // out of scope.
    BattleManager::enemys.clear();
    // Comparing with a one-element list also proves that a death makes exactly one choice, not
    // several.
    EXPECT_EQ(probe->drops, std::vector<std::string>{c.drop});
    EXPECT_EQ(BattleManager::GetBossLootFlag, c.flag);
}

// Boss loot needs all spawns finished and no other live enemy. During a stage change a Defence
// battle still gives it, but a Normal one does not. In DefenceRandom, stage 5 of 8 gives boss loot
// without setting the flag, while at stage 4 the next stage's start type decides: 1 gives stage
// loot, 0 the enemy's own.
INSTANTIATE_TEST_SUITE_P(
    Battles, LootChoice,
    ::testing::Values(LootCase{"IdleMapOwn", false, BST::Normal, BS::Normal, 0, 0, 0, false, true, false,
                               false, "own", false},
                      LootCase{"LastOfLastStageBoss", true, BST::Normal, BS::Normal, 2, 2, 0, true, true,
                               false, false, "boss", true},
                      LootCase{"NotLastEnemyOwn", true, BST::Normal, BS::Normal, 2, 2, 0, true, false, false,
                               false, "own", false},
                      LootCase{"SpawnsPendingOwn", true, BST::NormalBoss, BS::Normal, 2, 2, 0, false, true,
                               false, false, "own", false},
                      LootCase{"ObstacalWithBossObstacleOwn", true, BST::Obstacal, BS::Normal, 1, 1, 0, true,
                               true, false, true, "own", false},
                      LootCase{"ObstacalBossObstacleGoneBoss", true, BST::Obstacal, BS::Normal, 1, 1, 0, true,
                               true, false, false, "boss", true},
                      LootCase{"DefenceDuringStageChangeBoss", true, BST::Defence, BS::Normal, 3, 3, 0, true,
                               true, true, false, "boss", true},
                      LootCase{"NormalDuringStageChangeOwn", true, BST::Normal, BS::Normal, 3, 3, 0, true,
                               true, true, false, "own", false},
                      LootCase{"DefenceRandomFifthStageBossNoFlag", true, BST::Normal, BS::DefenceRandom, 5,
                               8, 0, true, true, false, false, "boss", false},
                      LootCase{"NextStageAtOnceStageLoot", true, BST::Normal, BS::DefenceRandom, 4, 8, 1,
                               true, true, false, false, "stage", false},
                      LootCase{"NextStageWithFadeOwn", true, BST::Normal, BS::DefenceRandom, 4, 8, 0, true,
                               true, false, false, "own", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Own loot: a row that drops none drops nothing; turret battles take the map's loot id by stage.
TEST_F(BattleFixture, OwnLootByRowAndBattleKind) {
    // The table is global, so a copy is kept before emplace starts an empty one, and it is
    // restored at the end.
    const auto savedLoot = DataTables::LootRandomTable;
    DataTables::LootRandomTable.emplace();
    for (int id : {7, 52}) {
        auto t = std::make_shared<LootRandomData>();
        t->m_Id = id;
        t->m_GroupType = 1;
        // The single element carries the table's own id as its value, so the value reaching the
        // pickup callback tells which table was used.
        t->lootElements = {{int(LootManager::LootType::Bullet), id, 1}};
        (*DataTables::LootRandomTable)[id] = t;
    }
    std::vector<double> values;
    LootManager::SpawnPickup = [&values](const std::string&, glm::vec3, int, int, LootManager::LootType,
                                         double v, int) { values.push_back(v); };
    Level(1, 100, 4);
    EnemyData& row = Enemy(1001);
    IdleMap(100, 100);
    EnemyController* e = battletest::Spawn(1001, 1);
    e->LootID = 7;
    // The row is changed after the spawn and still takes effect, so the flag is read at drop time.
    // At 0 it blocks the drop even though LootID 7 has a table.
    row.m_LootFlag = 0;
    e->ShowLootObj_Enemy();
    EXPECT_TRUE(values.empty());
    row.m_LootFlag = 1;
    e->ShowLootObj_Enemy();
    EXPECT_EQ(values, std::vector<double>{7});
    MapData map;
    map.m_LootID = 50;
    BattleManager::MapID_Now = &map;
    BattleManager::NowState = BattleManager::State::Boss;
    // In a turret battle the map's loot id replaces the enemy's own 7; stage 1 would take 50
    // itself.
    BattleManager::NowBossState = BS::TurretNormal;
    BattleManager::StageID = 3;  // 50 + 3 - 1
    e->ShowLootObj_Enemy();
    EXPECT_EQ(values, (std::vector<double>{7, 52}));
    // The callback holds a reference to the local values, so it must be removed before this test
    // returns.
    LootManager::SpawnPickup = nullptr;
    DataTables::LootRandomTable = savedLoot;
}

}  // namespace
