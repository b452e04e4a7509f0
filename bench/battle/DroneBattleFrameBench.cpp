#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "battle/BattleManager.h"
#include "data/DataTables.h"
#include "enemies/DroneMoveManager.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyMoveManager.h"
#include "enemies/Equip_Enemy.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/resource/Resources.h"
#include "engine/resource/Template.h"
#include "hero/EnemyRef.h"
#include "profile/PlayerDataSave.h"
#include "profile/WebTime.h"
#include "projectiles/Bullet.h"
#include "ui/BattleEnemyBuffIcon.h"
#include "ui/BattleEnemyHPBar.h"

#include "bench/battle/BattleFrameRig.h"

namespace {

constexpr double kFrame = 1.0 / 45;
// The four buffs with an icon: poison, the bug's heal, the frenzy and the shell.
constexpr int kShownBuffs[] = {100101, 200501, 200601, 200701};
constexpr double kHp = 1e15;

// Enemy i's kind: drones (scout, patrol, sweeper), battle drones (plain, force field, healer), the
// armoured zombie, the three shooters and zombies; enemy 30 is the armed tank.
int KindOf(int i) {
    if (i == 30) return 1305;
    static constexpr int kinds[] = {1201, 1202, 1203, 1211, 1212, 1215, 1301, 1302, 1303, 1304, 1001, 1001};
    return kinds[i % 12];
}

// The whole battle's frame of BattleFrameBench.cpp with drones and armed enemies: the same boss
// fight on the shipped tables and templates (the hero's gun held on the nearest enemy, the two
// road-block guns firing, 160 rifle bullets kept in the air from the line) among 60 enemies that
// never die, each with its bar shown and four buffs on its four icons. With `patrolStep` every
// frame starts with a patrol step on which all the movers plan again at once; the counter
// "worst_us" is the slowest frame seen.
void RunDroneFrame(benchmark::State& state, bool patrolStep) {
    namespace fs = std::filesystem;
    const auto booted =
        battleframe::Boot(patrolStep ? "ld_drone_patrol_frame_bench" : "ld_drone_battle_frame_bench");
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
        bool missing =
            !mount || !heroTemplate || !rifle || !engine::Resources::LoadTemplate(BattleEnemyHPBar::Path);
        for (int i = 0; i < 12; ++i) missing = missing || !DataTables::GetEnemyData(KindOf(i));
        missing = missing || !DataTables::GetEnemyData(1305);
        for (int id : kShownBuffs) missing = missing || !DataTables::GetEnemyBuffData(id);
        if (missing) {
            state.SkipWithError("the shipped templates or tables are missing");
            return;
        }
        battleframe::MountGunsAndHero(world, f, *mount, *heroTemplate);
        world.Advance(1, 45);  // the idle map boots, the hero takes its gun
        battleframe::StartEndlessFight(f);

        std::vector<engine::Handle<EnemyController>> enemies;
        auto spawn = [&](int i) {
            EnemyController* e = driver->CreatNewEnemy(KindOf(i), i % 5, 6 + (i / 5) % 12, 0);
            if (!e) return engine::Handle<EnemyController>();
            e->Hp = e->Hp_Max = kHp;  // they stay for the whole run, armour parts too
            for (Equip_Enemy* part : e->gameObject()->GetComponentsInChildren<Equip_Enemy>(true))
                part->Hp = part->Hp_Max = kHp;
            // The bar bound afresh, so it starts from these points.
            if (BattleEnemyHPBar* bar = e->hPBar.Get()) bar->Init(e);
            return engine::Handle<EnemyController>(e);
        };
        for (int i = 0; i < int(state.range(0)); ++i) enemies.push_back(spawn(i));
        // Every enemy keeps its four icon buffs and keeps losing points, so its bar stays shown.
        auto keepShown = [&] {
            for (const auto& h : enemies) {
                EnemyController* e = h.Get();
                if (!e) continue;
                for (int id : kShownBuffs)
                    if (e->BuffExist(id) <= 0) e->AddBuff(id);
                e->Hp = e->Hp < kHp / 10 ? kHp : e->Hp - kHp / 1000;  // more than the heal gives
                // A standing part is what the bar shows.
                for (Equip_Enemy* part : e->gameObject()->GetComponentsInChildren<Equip_Enemy>(true))
                    if (part->Hp > 0) part->Hp = part->Hp < kHp / 10 ? kHp : part->Hp - kHp / 1000;
            }
        };
        for (int frame = 0; frame < 45 * 2; ++frame) {
            keepShown();
            world.Step(kFrame);
        }

        std::vector<engine::Handle<Bullet>> extra(160);
        engine::Camera* cam = engine::Camera::main();
        engine::InputFeed::PointerDown(0, {360, 900});
        world.Step(kFrame);
        battleframe::RefireLine(world, rifle.get(), extra);
        double worst = 0;
        std::vector<EnemyMoveManager*> movers;
        for (auto _ : state) {
            battleframe::HoldOnNearest(cam);
            if (patrolStep) {
                state.PauseTiming();
                movers.clear();
                for (const auto& h : enemies)
                    if (EnemyController* e = h.Get())
                        if (EnemyMoveManager* m = e->enemyMoveManager.Get()) movers.push_back(m);
                state.ResumeTiming();
            }
            const auto start = std::chrono::steady_clock::now();
            if (patrolStep) {
                // A patrol step: the grid's version moves on and every mover plans again at once,
                // those already at their attack row too.
                ++EnemyMoveManager::PathUpdateTimes;
                for (EnemyMoveManager* m : movers) m->CheckMovePath(true);
            }
            world.Step(kFrame);
            const double us =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
            state.PauseTiming();
            worst = std::max(worst, us);
            battleframe::RefireLine(world, rifle.get(), extra);
            for (size_t i = 0; i < enemies.size(); ++i)
                if (!enemies[i] || enemyaim::IsDead(*enemies[i].Get())) enemies[i] = spawn(int(i));
            keepShown();
            state.ResumeTiming();
        }
        int barsShown = 0, icons = 0, drones = 0, standing = 0;
        for (const auto& h : enemies) {
            const EnemyController* e = h.Get();
            if (!e) continue;
            ++standing;
            if (const BattleEnemyHPBar* bar = e->hPBar.Get(); bar && bar->enemyController.Get() == e) {
                if (bar->IsShow()) ++barsShown;
                for (const auto& icon : bar->battleEnemyBuffIcons)
                    if (icon) ++icons;
            }
            if (dynamic_cast<const DroneMoveManager*>(e->enemyMoveManager.Get())) ++drones;
        }
        state.counters["enemies"] = standing;
        state.counters["drones"] = drones;
        state.counters["bars_shown"] = barsShown;
        state.counters["buff_icons"] = icons;
        state.counters["worst_us"] = worst;
        if (patrolStep) state.counters["movers_replanning"] = double(movers.size());
        state.counters["in_fight"] = BattleManager::NowState == BattleManager::State::Boss ? 1 : 0;
        engine::InputFeed::Reset();
    }
    battleframe::Finish(dir);
}

void BM_WholeBattleFrame_Drones(benchmark::State& state) {
    RunDroneFrame(state, false);
}
void BM_WholeBattleFrame_Drones_PatrolStep(benchmark::State& state) {
    RunDroneFrame(state, true);
}
BENCHMARK(BM_WholeBattleFrame_Drones)->Arg(60)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeBattleFrame_Drones_PatrolStep)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace
