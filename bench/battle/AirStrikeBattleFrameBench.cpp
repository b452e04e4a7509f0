#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/RoadBlockGroup.h"
#include "data/DataTables.h"
#include "data/ObjectPool.h"
#include "enemies/EnemyController.h"
#include "engine/core/Clock.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/resource/Resources.h"
#include "engine/resource/Template.h"
#include "hero/EnemyRef.h"
#include "projectiles/BlackHawk.h"
#include "projectiles/Bomb.h"
#include "projectiles/Bullet.h"
#include "ui/MapLight.h"

#include "bench/battle/BattleFrameRig.h"

namespace {

constexpr double kFrame = 1.0 / 45;

// A pass over lane x for strike number n, as the battle sends one on a release.
engine::Handle<BlackHawk> SendPass(float x, float z) {
    engine::Object* carrier = ObjectPool::LoadFromResources(BlackHawk::CarrierPath, true);
    BlackHawk* pass = carrier ? carrier->GetComponentInChildren<BlackHawk>() : nullptr;
    if (!pass) return {};
    ++BattleManager::BombIndex;
    pass->Init({x, 0.05f, z}, BattleManager::BombIndex);
    return engine::Handle<BlackHawk>(pass);
}

// BM_WholeBattleFrame's field at 60 enemies (the hero's gun held on the nearest, the two road-block
// guns firing, 160 rifle bullets from the line) on the harbour map with its light and its live map
// pieces (the water, the scrolling backdrop, the beacon, the sign facing the camera, a pooled map
// effect), and an air strike always under way: a new pass starts as soon as the last one's bomb has gone off, so a
// helicopter flies and a bomb falls, lands and blasts into the enemies in turn.
void BM_WholeBattleFrame_AirStrike(benchmark::State& state) {
    namespace fs = std::filesystem;
    const auto booted = battleframe::Boot("ld_air_strike_battle_frame_bench");
    if (!booted) {
        state.SkipWithError("no profile");
        return;
    }
    const fs::path dir = *booted;
    {
        engine::World world(std::make_unique<engine::ManualClock>());
        const battleframe::Field f = battleframe::Build(world);
        BattleManager* driver = f.driver;
        auto mount = engine::Resources::LoadTemplate("WeaponPrefab/AutoWeapon/AutoWeaponBase");
        auto heroTemplate = engine::Resources::LoadTemplate("HeroPrefab/Hero");
        auto rifle = engine::Resources::LoadTemplate("WeaponPrefab/Projectile/Bullet_Rifle");
        auto map = engine::Resources::LoadTemplate("MapPrefab/Map/Harbour_Boss_01");
        auto light = engine::Resources::LoadTemplate("MapPrefab/Other/MapLight");
        auto marker = engine::Resources::LoadTemplate("MapPrefab/Other/BombArea");
        if (!mount || !heroTemplate || !rifle || !map || !light || !marker ||
            !DataTables::GetEnemyData(1001) || !DataTables::GetWeaponData(911) ||
            !engine::Resources::LoadTemplate(BlackHawk::CarrierPath) ||
            !engine::Resources::LoadTemplate(BlackHawk::BombPath)) {
            state.SkipWithError("the shipped templates or tables are missing");
            return;
        }
        battleframe::MountGunsAndHero(world, f, *mount, *heroTemplate);
        engine::Instantiate(world, *map, driver->MapRoot.Get());
        engine::Object* lightObj = engine::Instantiate(world, *light);
        driver->MapLight = lightObj;
        if (auto* mapLight = lightObj ? lightObj->GetComponent<MapLight>() : nullptr)
            mapLight->DirLight = lightObj->GetComponent<engine::Light>();
        driver->bombArea = engine::Instantiate(world, *marker);
        if (!ObjectPool::LoadFromResources("MapPrefab/Other/MapEffect/DefenceRing", true)) {
            state.SkipWithError("the map effect template is missing");
            return;
        }
        world.Advance(1, 45);

        battleframe::StartEndlessFight(f);
        std::vector<engine::Handle<EnemyController>> enemies;
        auto spawn = [&](int i) { return battleframe::SpawnEndless(driver, 1001, i); };
        for (int i = 0; i < int(state.range(0)); ++i) enemies.push_back(spawn(i));
        world.Advance(2, 45);

        std::vector<engine::Handle<Bullet>> extra(160);
        engine::Camera* cam = engine::Camera::main();
        engine::InputFeed::PointerDown(0, {360, 900});
        world.Step(kFrame);
        battleframe::RefireLine(world, rifle.get(), extra);
        engine::Handle<BlackHawk> pass;
        int strikes = 0, blasts = 0;
        auto bombOf = [&world](int index) -> Bomb* {
            for (Bomb* b : world.FindObjectsOfType<Bomb>())
                if (b->BombIndex == index) return b;
            return nullptr;
        };
        for (auto _ : state) {
            battleframe::HoldOnNearest(cam);
            world.Step(kFrame);
            state.PauseTiming();
            battleframe::RefireLine(world, rifle.get(), extra);
            for (size_t i = 0; i < enemies.size(); ++i)
                if (!enemies[i] || enemyaim::IsDead(*enemies[i].Get())) enemies[i] = spawn(int(i));
            const Bomb* bomb = bombOf(BattleManager::BombIndex);
            if (bomb && bomb->isDetonated) ++blasts;
            if (!pass || !pass->isActiveAndEnabled() || (bomb && bomb->isDetonated)) {
                pass = SendPass(-4.0f + float(strikes % 5) * 2, 14.0f + float(strikes % 3) * 6);
                ++strikes;
            }
            state.ResumeTiming();
        }
        state.counters["enemies"] = double(BattleManager::enemys.size());
        state.counters["strikes"] = strikes;
        state.counters["blasts"] = blasts;
        state.counters["in_fight"] = BattleManager::NowState == BattleManager::State::Boss ? 1 : 0;
        engine::InputFeed::Reset();
    }
    battleframe::Finish(dir);
}
BENCHMARK(BM_WholeBattleFrame_AirStrike)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace
