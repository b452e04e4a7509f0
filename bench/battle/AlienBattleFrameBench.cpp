#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/ObstacleInfo.h"
#include "battle/Portal.h"
#include "battle/RoadBlockGroup.h"
#include "data/DataTables.h"
#include "data/Global.h"
#include "data/ObjectPool.h"
#include "enemies/EnemyAImanager_Alien_Crawler.h"
#include "enemies/EnemyController.h"
#include "enemies/ObstacleController_Buff.h"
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

// The whole battle's frame of BattleFrameBench.cpp with the alien pieces: the same boss fight on the
// shipped tables and templates (the hero's gun held on the nearest enemy, the two road-block guns
// firing, 160 rifle bullets kept in the air from the line), six buff obstacles (two of each kind)
// behind the enemies giving their auras to every one of them, and among the 60 enemies four
// serpents and the crawler in its defence phase with its two portals open.
void BM_WholeBattleFrame_Aliens(benchmark::State& state) {
    namespace fs = std::filesystem;
    const auto booted = battleframe::Boot("ld_alien_battle_frame_bench");
    if (!booted) {
        state.SkipWithError("no profile");
        return;
    }
    const fs::path dir = *booted;
    Portal::ResetStatics();
    ObstacleController_Buff::ResetStatics();
    {
        engine::World world(std::make_unique<engine::ManualClock>());
        const battleframe::Field f = battleframe::Build(world);
        BattleManager* driver = f.driver;
        auto mount = engine::Resources::LoadTemplate("WeaponPrefab/AutoWeapon/AutoWeaponBase");
        auto heroTemplate = engine::Resources::LoadTemplate("HeroPrefab/Hero");
        auto rifle = engine::Resources::LoadTemplate("WeaponPrefab/Projectile/Bullet_Rifle");
        const char* auraPaths[] = {"MapPrefab/Obstacle/Obstacle_Buff_Heal",
                                   "MapPrefab/Obstacle/Obstacle_Buff_Attack",
                                   "MapPrefab/Obstacle/Obstacle_Buff_Speed"};
        std::vector<std::shared_ptr<const engine::Template>> auraTemplates;
        for (const char* path : auraPaths) auraTemplates.push_back(engine::Resources::LoadTemplate(path));
        bool missing = !mount || !heroTemplate || !rifle;
        for (const auto& t : auraTemplates) missing = missing || !t;
        for (int id : {1001, 1051, 1052, 1053, 1141}) missing = missing || !DataTables::GetEnemyData(id);
        if (missing) {
            state.SkipWithError("the shipped templates or tables are missing");
            return;
        }
        battleframe::MountGunsAndHero(world, f, *mount, *heroTemplate);
        // Two of each kind on rows 18 and 19, behind where the enemies are born.
        const int cells[6][2] = {{0, 18}, {2, 18}, {4, 18}, {1, 19}, {3, 19}, {0, 19}};
        std::vector<engine::Handle<ObstacleController_Buff>> auras;
        for (int i = 0; i < 6; ++i) {
            engine::Object* o =
                engine::Instantiate(world, *auraTemplates[size_t(i % 3)], driver->MapRoot.Get());
            o->GetComponent<ObstacleInfo>()->RootVector2 = {cells[i][0], cells[i][1]};
            auras.emplace_back(o->GetComponent<ObstacleController_Buff>());
        }
        world.Advance(1, 45);  // the idle map boots, the hero takes its gun, the obstacles their cells

        battleframe::StartEndlessFight(f);  // the fight never ends
        // Enemy i's kind: four serpents and the crawler among the zombies.
        auto kindOf = [](int i) {
            switch (i) {
                case 10:
                    return 1051;
                case 20:
                    return 1052;
                case 30:
                    return 1053;
                case 40:
                    return 1051;
                case 2:
                    return 1141;
                default:
                    return 1001;
            }
        };
        std::vector<engine::Handle<EnemyController>> enemies;
        auto spawn = [&](int i) { return battleframe::SpawnEndless(driver, kindOf(i), i); };
        for (int i = 0; i < int(state.range(0)); ++i) enemies.push_back(spawn(i));
        // The crawler's phase opens its two portals after 1 and 3 s; they then stay open and quiet
        // (a portal's own life is 1.2 s and it sends one enemy a second).
        auto* crawler = enemies.size() > 2 && enemies[2]
                            ? dynamic_cast<EnemyAImanager_Alien_Crawler*>(enemies[2]->enemyAImanager.Get())
                            : nullptr;
        if (!crawler) {
            state.SkipWithError("no crawler");
            return;
        }
        crawler->DefenceStateStart(0);
        auto holdPortals = [&] {
            for (const auto& h : crawler->portals)
                if (Portal* p = h.Get()) {
                    p->LifeTime = 1e9f;
                    p->CreatEnemyMin = p->CreatEnemyMax = 1e9f;
                }
        };
        for (int f = 0; f < 45 * 4; ++f) {
            ObstacleController_Buff::CheckObstacleControllerBuff();
            world.Step(kFrame);
            holdPortals();
        }
        world.Advance(1, 45);  // the guns unfold and take aim

        std::vector<engine::Handle<Bullet>> extra(160);
        engine::Camera* cam = engine::Camera::main();
        auto holdOnNearest = [cam] { battleframe::HoldOnNearest(cam); };
        engine::InputFeed::PointerDown(0, {360, 900});
        world.Step(kFrame);
        battleframe::RefireLine(world, rifle.get(), extra);
        for (auto _ : state) {
            holdOnNearest();
            // The staged battle's map update checks the auras each frame; this field has no wave
            // script, so the frame makes that call itself.
            ObstacleController_Buff::CheckObstacleControllerBuff();
            world.Step(kFrame);
            state.PauseTiming();
            battleframe::RefireLine(world, rifle.get(), extra);
            for (size_t i = 0; i < enemies.size(); ++i)
                if (!enemies[i] || enemyaim::IsDead(*enemies[i].Get())) enemies[i] = spawn(int(i));
            for (const auto& h : auras)  // stray bullets never fell them
                if (ObstacleController_Buff* o = h.Get()) o->Hp = o->Hp_Max;
            state.ResumeTiming();
        }
        int auraCarriers = 0;
        for (const EnemyController* e : BattleManager::enemys)
            if (e->BuffExist(900701) > 0) ++auraCarriers;
        int standing = 0;
        for (const auto& h : auras)
            if (h && !h->IsDead()) ++standing;
        state.counters["enemies"] = double(BattleManager::enemys.size());
        state.counters["buff_obstacles"] = standing;
        state.counters["aura_carriers"] = auraCarriers;
        state.counters["portals_open"] = double(Portal::portals.size());
        state.counters["crawler_phase"] = crawler->DefenceFlag ? 1 : 0;
        state.counters["in_fight"] = BattleManager::NowState == BattleManager::State::Boss ? 1 : 0;
        engine::InputFeed::Reset();
    }
    ObstacleController_Buff::ResetStatics();
    Portal::ResetStatics();
    battleframe::Finish(dir);
}
BENCHMARK(BM_WholeBattleFrame_Aliens)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace
