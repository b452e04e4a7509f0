#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/ObstacleInfo_TurretBase.h"
#include "battle/RoadBlockGroup.h"
#include "battle/TurretWeaponBase.h"
#include "battle/TurretWeaponController.h"
#include "data/DataTables.h"
#include "data/Global.h"
#include "data/ObjectPool.h"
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

// The whole battle's frame of BattleFrameBench.cpp with turrets: the same boss fight on the shipped
// tables and templates (the hero's gun held on the nearest enemy, the two road-block guns firing,
// 160 rifle bullets kept in the air from the line) and ten turrets built on slots across rows 1 and
// 3: eight machine guns and, in the middle lane, two radars boosting them, among 60 enemies that
// never die.
void BM_WholeBattleFrame_Turrets(benchmark::State& state) {
    namespace fs = std::filesystem;
    const auto booted = battleframe::Boot("ld_turret_battle_frame_bench");
    if (!booted) {
        state.SkipWithError("no profile");
        return;
    }
    const fs::path dir = *booted;
    TurretWeaponController::ResetStatics();
    {
        engine::World world(std::make_unique<engine::ManualClock>());
        const battleframe::Field f = battleframe::Build(world);
        BattleManager* driver = f.driver;
        auto mount = engine::Resources::LoadTemplate("WeaponPrefab/AutoWeapon/AutoWeaponBase");
        auto heroTemplate = engine::Resources::LoadTemplate("HeroPrefab/Hero");
        auto slotTemplate = engine::Resources::LoadTemplate("MapPrefab/Other/TurretBase");
        if (!mount || !heroTemplate || !slotTemplate || !DataTables::GetEnemyData(1001) ||
            !DataTables::GetWeaponData(10301) || !DataTables::GetWeaponData(10701)) {
            state.SkipWithError("the shipped templates or tables are missing");
            return;
        }
        battleframe::MountGunsAndHero(world, f, *mount, *heroTemplate);
        std::vector<ObstacleInfo_TurretBase*> slots;
        for (int y : {1, 3})
            for (int x = 0; x < 5; ++x) {
                auto* slot = engine::Instantiate(world, *slotTemplate, driver->MapRoot.Get())
                                 ->GetComponent<ObstacleInfo_TurretBase>();
                slot->RootVector2 = {x, y};
                slots.push_back(slot);
            }
        world.Advance(1, 45);  // the idle map boots, the hero takes its gun, the slots their cells

        battleframe::StartEndlessFight(f);  // the fight never ends
        BattleManager::GearNum = 1000000;
        int built = 0;
        for (ObstacleInfo_TurretBase* slot : slots)
            built += slot->BuildTurret(slot->RootVector2[0] == 2 ? 10701 : 10301) ? 1 : 0;
        if (built != 10) {
            state.SkipWithError("not every turret was built");
            return;
        }
        std::vector<engine::Handle<EnemyController>> enemies;
        auto spawn = [&](int i) { return battleframe::SpawnEndless(driver, 1001, i); };
        for (int i = 0; i < int(state.range(0)); ++i) enemies.push_back(spawn(i));
        world.Advance(12, 45);  // the turrets wake, the enemies walk into reach

        // Rifle bullets fired from the line, as in the frame without turrets.
        auto rifle = engine::Resources::LoadTemplate("WeaponPrefab/Projectile/Bullet_Rifle");
        std::vector<engine::Handle<Bullet>> extra(rifle ? 160 : 0);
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
        int turretsFiring = 0, boosted = 0;
        for (ObstacleInfo_TurretBase* slot : slots) {
            const auto* body = slot->TurretObj ? slot->TurretObj->GetComponent<TurretWeaponBase>() : nullptr;
            if (!body) continue;
            if (body->nowState == TurretWeaponBase::FireState::Fire && body->EnemyTarget) ++turretsFiring;
            if (body->AttckFlag) ++boosted;
        }
        state.counters["enemies"] = double(BattleManager::enemys.size());
        state.counters["turrets_firing"] = turretsFiring;
        state.counters["turrets_boosted"] = boosted;
        state.counters["in_fight"] = BattleManager::NowState == BattleManager::State::Boss ? 1 : 0;
        engine::InputFeed::Reset();
    }
    TurretWeaponController::ResetStatics();
    battleframe::Finish(dir);
}
BENCHMARK(BM_WholeBattleFrame_Turrets)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace
