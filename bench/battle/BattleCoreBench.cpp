/*
 * Times one step of a world that holds a battle driver and a crowd of enemies, on data tables
 * filled in by hand. The table rows and the current idle map are set up first, because the enemies
 * are born from ids that refer to those rows. The driver, a collider object and the enemies then
 * share one world, which runs through a warm-up before the timed loop. The tables, battle statics
 * and time flag are global, so the order of setup and teardown matters.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "battle/BattleManager.h"
#include "data/DataTables.h"
#include "data/EnemyBuffData.h"
#include "data/EnemyData.h"
#include "data/HeroLevelData.h"
#include "data/IdleMapData.h"
#include "enemies/EnemyBuff.h"
#include "enemies/EnemyController.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/resource/Resources.h"
#include "engine/resource/Template.h"
#include "profile/WebTime.h"

namespace {

// One 45-fps frame of the battle core: the driver's chain and 60 live enemies, each ticking a
// speed buff and holding a damage-ratio buff, with their behaviours, movers and looks.
void BM_BattleCoreFrame(benchmark::State& state) {
    const int n = int(state.range(0));
    engine::Resources::SetRoots({LD_GENERATED_CONTENT_DIR, LD_CONTENT_DIR});
    DataTables::HeroLevelTable.emplace();
    DataTables::EnemyTable.emplace();
    DataTables::EnemyBuffTable.emplace();
    auto level = std::make_shared<HeroLevelData>();
    level->m_EnemyHp = 1e9;
    level->m_EnemyAttack = 4;
    (*DataTables::HeroLevelTable)[1] = level;
    // The id here, the table key and the id each enemy is born with must agree, and the prefab
    // path matches the body instantiated below.
    auto row = std::make_shared<EnemyData>();
    row->m_ID = 1001;
    row->m_Prefab = "EnemyPrefab/Zombie_Normal";
    row->m_AIPrefab = "EnemyPrefab/AI/AI_Zombie";
    row->m_MovePrefab = "EnemyPrefab/Move/Move_Walk";
    row->m_HpPercent = row->m_AttackPercent = 100;
    row->m_Species = 2;
    row->m_Speed = 1;
    row->m_Scale = row->m_EffectScale = 1;
    (*DataTables::EnemyTable)[1001] = row;
    auto slow = std::make_shared<EnemyBuffData>();
    slow->m_ID = 800101;
    slow->m_Type = int(EnemyBuff::Type::FixSpeedRatio);
    slow->m_LifeTime = 900;
    slow->m_ActiveTime = 0.05f;
    slow->m_Overlapping = 1;
    slow->m_Value1 = slow->m_Value2 = 1;
    slow->m_StartEffectPath = slow->m_LoopEffectPath = slow->m_ActiveEffectPath = "null";
    (*DataTables::EnemyBuffTable)[800101] = slow;
    // A separate copy, so the new id and type leave row 800101 as it was, while the lifetime,
    // values and "null" effect paths carry over.
    auto ratio = std::make_shared<EnemyBuffData>(*slow);
    ratio->m_ID = 700101;
    ratio->m_Type = int(EnemyBuff::Type::FixDamageRatio);
    (*DataTables::EnemyBuffTable)[700101] = ratio;
    // The battle manager keeps only a pointer to this local, so it is declared outside the world's
    // block to outlive it.
    IdleMapData idle;
    idle.m_AllAttFix = 100;
    idle.m_HpPercent = 100;
    BattleManager::ResetStatics();
    BattleManager::idleMapDataNow = &idle;
    WebTime::GetNetTimeOver = true;
    {
        engine::World world(std::make_unique<engine::ManualClock>());
        world.CreateObject("Battle")->AddComponent<BattleManager>();
        // The body templates name this collider type; using it links its registration in.
        world.CreateObject("Ground")->AddComponent<engine::CapsuleCollider>();
        // Enemies share five cells of row 18: numbers 0 and 5 both land in cell 0, and 60 enemies
        // make 12 to a cell.
        for (int i = 0; i < n; ++i) {
            engine::Object* body = engine::Instantiate(
                "EnemyPrefab/Zombie_Normal", BattleManager::CellToWorld(i % 5, 18), glm::vec3(0, 180, 0));
            auto* e = body->GetComponent<EnemyController>();
            BattleManager::EnemyBornInfo born;
            born.EnemyId = 1001;
            born.BuffIDs = {800101, 700101};
            e->Init(born, 1);
            e->SetBornPos(i % 5, 18);
        }
        world.Advance(1, 45);  // past the fade-in
        for (auto _ : state) world.Step(1.0 / 45);
        state.counters["enemies"] = double(BattleManager::enemys.size());
        // Inverted rate, so it reads as time per enemy per frame: 100 frames of 60 enemies in 0.06
        // s give 10 microseconds.
        state.counters["per_enemy"] = benchmark::Counter(
            double(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
    // Runs after the block has destroyed the world and its objects.
    BattleManager::ResetStatics();
    WebTime::GetNetTimeOver = false;
}
BENCHMARK(BM_BattleCoreFrame)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace
