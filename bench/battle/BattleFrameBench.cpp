#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/RoadBlockGroup.h"
#include "data/DataTables.h"
#include "data/Global.h"
#include "data/ObjectPool.h"
#include "data/WeaponData.h"
#include "enemies/EnemyController.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/resource/Files.h"
#include "engine/resource/Resources.h"
#include "engine/resource/Template.h"
#include "hero/EnemyRef.h"
#include "hero/HeroController.h"
#include "hero/InputControl.h"
#include "profile/DataManager.h"
#include "profile/PlayerDataSave.h"
#include "profile/WebTime.h"
#include "projectiles/Bullet.h"
#include "weapons/AutoWeaponBase.h"
#include "weapons/WeaponController.h"

#include "bench/battle/BattleFrameRig.h"

namespace {

constexpr double kFrame = 1.0 / 45;

// One 45-fps frame of the whole battle's game logic on the shipped tables and templates, headless:
// a boss fight with 60, 120 or 240 live enemies walking down (born 60 cells apart, so the larger
// sizes put two or four in one cell), the hero's gun held on the nearest of them, the
// two automatic guns on the road blocks firing, and 200 live bullets (the guns' own and rifle
// bullets fired from the line to keep the count).
void BM_WholeBattleFrame(benchmark::State& state) {
    namespace fs = std::filesystem;
    const auto booted = battleframe::Boot("ld_battle_frame_bench");
    if (!booted) {
        state.SkipWithError("no profile");
        return;
    }
    const fs::path dir = *booted;
    {
        engine::World world(std::make_unique<engine::ManualClock>());
        const battleframe::Field f = battleframe::Build(world);
        BattleManager* driver = f.driver;
        RoadBlockGroup* group = f.group;
        auto mount = engine::Resources::LoadTemplate("WeaponPrefab/AutoWeapon/AutoWeaponBase");
        auto heroTemplate = engine::Resources::LoadTemplate("HeroPrefab/Hero");
        auto rifle = engine::Resources::LoadTemplate("WeaponPrefab/Projectile/Bullet_Rifle");
        if (!mount || !heroTemplate || !rifle || !DataTables::GetEnemyData(1001)) {
            state.SkipWithError("the shipped templates or tables are missing");
            return;
        }
        battleframe::MountGunsAndHero(world, f, *mount, *heroTemplate);
        world.Advance(1, 45);  // the idle map boots and the hero takes its gun

        battleframe::StartEndlessFight(f);  // the fight never ends
        std::vector<engine::Handle<EnemyController>> enemies;
        auto spawn = [&](int i) { return battleframe::SpawnEndless(driver, 1001, i); };
        for (int i = 0; i < int(state.range(0)); ++i) enemies.push_back(spawn(i));
        world.Advance(2, 45);  // the guns unfold and take aim

        // Rifle bullets fired from the line keep 200 in the air with the guns' own.
        std::vector<engine::Handle<Bullet>> extra(160);
        engine::Camera* cam = engine::Camera::main();
        auto holdOnNearest = [cam] { battleframe::HoldOnNearest(cam); };
        engine::InputFeed::PointerDown(0, {360, 900});
        world.Step(kFrame);
        battleframe::RefireLine(world, rifle.get(), extra);
        for (auto _ : state) {
            holdOnNearest();
            world.Step(kFrame);
            state.PauseTiming();
            battleframe::RefireLine(world, rifle.get(), extra);
            for (size_t i = 0; i < enemies.size(); ++i)
                if (!enemies[i] || enemyaim::IsDead(*enemies[i].Get())) enemies[i] = spawn(int(i));
            state.ResumeTiming();
        }
        int flying = 0;
        for (const auto& b : extra)
            if (b && b->isMoving) ++flying;
        int gunsFiring = 0;
        for (const auto& mount : group->autoWeaponBases)
            if (mount && mount->nowState == AutoWeaponBase::FireState::Fire && mount->EnemyTarget)
                ++gunsFiring;
        state.counters["enemies"] = double(BattleManager::enemys.size());
        state.counters["line_bullets"] = flying;
        state.counters["guns_firing"] = gunsFiring;
        state.counters["in_fight"] = BattleManager::NowState == BattleManager::State::Boss ? 1 : 0;
        state.counters["hero_firing"] =
            HeroController::Active && HeroController::Active->FireState != 0 ? 1 : 0;
        engine::InputFeed::Reset();
    }
    battleframe::Finish(dir);
}
BENCHMARK(BM_WholeBattleFrame)->Arg(60)->Arg(120)->Arg(240)->Unit(benchmark::kMicrosecond);

}  // namespace
