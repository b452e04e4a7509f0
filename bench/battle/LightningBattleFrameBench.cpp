/*
 * Times the frames of a staged battle with lightning weapons, as a full fight and as one step
 * under a fixed load of shots. LightningFight stages the scene in its constructor, and a benchmark
 * may use it only when error is null. Both benchmarks boot a profile, clear the turret statics,
 * create the world and then the fight, and pause the timer for the upkeep that keeps each
 * iteration's load alike. The world sits in an inner scope, so after a full run it is gone before
 * Teardown finishes the profile directory.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/ObstacleInfo_TurretBase.h"
#include "battle/TurretWeaponBase.h"
#include "battle/TurretWeaponController.h"
#include "data/DataTables.h"
#include "data/ObjectPool.h"
#include "enemies/EnemyController.h"
#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/resource/Resources.h"
#include "engine/resource/Template.h"
#include "hero/EnemyRef.h"
#include "hero/HeroController.h"
#include "profile/DataManager.h"
#include "profile/PlayerDataSave.h"
#include "profile/WebTime.h"
#include "projectiles/Bullet.h"
#include "projectiles/ChainLightningProjectile.h"
#include "projectiles/LightningProjectile.h"
#include "weapons/ChainLightningEmitterController_Turret.h"
#include "weapons/LightningEmitterController.h"

#include "bench/battle/BattleFrameRig.h"

namespace {

// One frame at 45 per second, about 22.2 ms, the same rate that the constructor passes to
// world.Advance.
constexpr double kFrame = 1.0 / 45;

// The boss fight of BattleFrameBench.cpp with the lightning weapons: the hero's lightning emitter
// (row 37) held on the nearest enemy with its beam, the two road-block guns, 160 rifle bullets kept
// in the air from the line, and ten chain-lightning turrets (10501) on slots across rows 1 and 3,
// among enemies that never die.
struct LightningFight {
    battleframe::Field f;
    std::vector<ObstacleInfo_TurretBase*> slots;
    // Position i belongs to enemy number i for the whole run. These are handles because an enemy
    // can disappear between frames, so test one before following it.
    std::vector<engine::Handle<EnemyController>> enemies;
    // Borrowed from the hero and not owned here. It is non-null whenever error is null, which is
    // why the benchmarks use it without a check.
    LightningEmitterController* emitter = nullptr;
    // Null means the setup ran to its end. Otherwise the constructor stopped early and slots,
    // enemies or emitter may be unfilled, so read this before anything else.
    const char* error = nullptr;

    LightningFight(engine::World& world, int enemyCount) {
        f = battleframe::Build(world);
        auto mount = engine::Resources::LoadTemplate("WeaponPrefab/AutoWeapon/AutoWeaponBase");
        auto heroTemplate = engine::Resources::LoadTemplate("HeroPrefab/Hero");
        auto slotTemplate = engine::Resources::LoadTemplate("MapPrefab/Other/TurretBase");
        // Checked before anything is mounted, because the templates are dereferenced below and
        // rows 1001, 37 and 10501 are what the fight spawns, arms and builds.
        if (!mount || !heroTemplate || !slotTemplate || !DataTables::GetEnemyData(1001) ||
            !DataTables::GetWeaponData(37) || !DataTables::GetWeaponData(10501)) {
            error = "the shipped templates or tables are missing";
            return;
        }
        battleframe::MountGunsAndHero(world, f, *mount, *heroTemplate);
        for (int y : {1, 3})
            for (int x = 0; x < 5; ++x) {
                auto* slot = engine::Instantiate(world, *slotTemplate, f.driver->MapRoot.Get())
                                 ->GetComponent<ObstacleInfo_TurretBase>();
                // The cell has to be set before the Advance below, during which the slots take
                // their cells. Row 1 fills slots[0] to slots[4] and row 3 the rest, so slots[7]
                // stands at {2, 3}.
                slot->RootVector2 = {x, y};
                slots.push_back(slot);
            }
        world.Advance(1, 45);  // the idle map boots, the hero takes its gun, the slots their cells
        // The deck entry changes first, then the hero rebuilds its weapon from it, and only then
        // is weaponController read. A pointer read earlier would belong to the previous gun.
        DataManager::SetDeckWeaponID(37, 0);
        if (HeroController::Active) HeroController::Active->RecreatWeaponInfo(true);
        // A cast from null or from another weapon type gives null, so the one test below covers a
        // missing hero, a missing gun and a wrong gun.
        emitter = HeroController::Active
                      ? dynamic_cast<LightningEmitterController*>(HeroController::Active->weaponController)
                      : nullptr;
        if (!emitter) {
            error = "the hero took no lightning emitter";
            return;
        }
        battleframe::StartEndlessFight(f);
        BattleManager::GearNum = 1000000;
        int built = 0;
        for (ObstacleInfo_TurretBase* slot : slots) built += slot->BuildTurret(10501) ? 1 : 0;
        // Two rows of five slots make ten. A partly built line would give a lighter frame whose
        // time could not be compared with other runs.
        if (built != 10) {
            error = "not every turret was built";
            return;
        }
        for (int i = 0; i < enemyCount; ++i) enemies.push_back(Spawn(i));
        world.Advance(12, 45);  // the turrets wake, the enemies walk into reach
    }
    engine::Handle<EnemyController> Spawn(int i) { return battleframe::SpawnEndless(f.driver, 1001, i); }
    // Replaces lost or dead enemies in place, so the vector keeps its size and its numbering. The
    // empty handle is tested first because IsDead needs a real enemy.
    void Respawn() {
        for (size_t i = 0; i < enemies.size(); ++i)
            if (!enemies[i] || enemyaim::IsDead(*enemies[i].Get())) enemies[i] = Spawn(int(i));
    }
    // Walks from the slot to its turret, then to the mounted weapon. A gap at any link, or a gun
    // of another type, gives null. The index is not checked and must be below slots.size().
    ChainLightningEmitterController_Turret* TurretGun(size_t i) const {
        auto* body = slots[i]->TurretObj ? slots[i]->TurretObj->GetComponent<TurretWeaponBase>() : nullptr;
        auto* gun = body && body->WeaponObj ? body->WeaponObj->GetComponent<WeaponController>() : nullptr;
        return dynamic_cast<ChainLightningEmitterController_Turret*>(gun);
    }
};

void Teardown(const std::filesystem::path& dir) {
    TurretWeaponController::ResetStatics();
    battleframe::Finish(dir);
}

void BM_WholeBattleFrame_Lightning(benchmark::State& state) {
    const auto booted = battleframe::Boot("ld_lightning_battle_frame_bench");
    if (!booted) {
        state.SkipWithError("no profile");
        return;
    }
    // The benchmark library may call this function several times while it settles on an iteration
    // count, so turret statics left by an earlier call are cleared before a new world exists.
    TurretWeaponController::ResetStatics();
    {
        engine::World world(std::make_unique<engine::ManualClock>());
        // Declared after the world and so destroyed before it, which suits the raw pointers and
        // handles it keeps into that world.
        LightningFight fight(world, int(state.range(0)));
        if (fight.error) {
            state.SkipWithError(fight.error);
            Teardown(*booted);
            return;
        }
        auto rifle = engine::Resources::LoadTemplate("WeaponPrefab/Projectile/Bullet_Rifle");
        // A missing rifle template does not skip the run; the list then starts with 0 places
        // instead of 160.
        std::vector<engine::Handle<Bullet>> extra(rifle ? 160 : 0);
        engine::Camera* cam = engine::Camera::main();
        // Pressed once and not released until the Reset after the loop. The untimed Step that
        // follows lets the press take effect before the first measured frame.
        engine::InputFeed::PointerDown(0, {360, 900});
        world.Step(kFrame);
        battleframe::RefireLine(world, rifle.get(), extra);
        for (auto _ : state) {
            battleframe::HoldOnNearest(cam);
            world.Step(kFrame);
            // Refiring bullets and replacing enemies is upkeep, not part of a frame, so it stays
            // off the clock.
            state.PauseTiming();
            battleframe::RefireLine(world, rifle.get(), extra);
            fight.Respawn();
            state.ResumeTiming();
        }
        // These counters are a snapshot after the last iteration, not averages. They show whether
        // the measured fight was really going on.
        int turretsFiring = 0, chains = 0;
        for (ObstacleInfo_TurretBase* slot : fight.slots) {
            const auto* body = slot->TurretObj ? slot->TurretObj->GetComponent<TurretWeaponBase>() : nullptr;
            if (body && body->nowState == TurretWeaponBase::FireState::Fire && body->EnemyTarget)
                ++turretsFiring;
        }
        for (ChainLightningProjectile* c : world.FindObjectsOfType<ChainLightningProjectile>())
            if (!c->isHide) ++chains;
        state.counters["enemies"] = double(BattleManager::enemys.size());
        state.counters["turrets_firing"] = turretsFiring;
        state.counters["chains_live"] = chains;
        state.counters["beam_on_target"] = fight.emitter->targetObj ? 1 : 0;
        state.counters["stacks"] = fight.emitter->stacksNow;
        engine::InputFeed::Reset();
    }
    Teardown(*booted);
}
BENCHMARK(BM_WholeBattleFrame_Lightning)->Arg(60)->Unit(benchmark::kMicrosecond);

// One fixed step of the same fight (the turrets and the hero hold fire) into which 20 chain shots
// from the turrets' guns and 10 emitter pulses are fired, each at its own enemy of 60; the shots are
// taken back after the step, so every step starts from the same count.
void BM_LightningShotsStep(benchmark::State& state) {
    const auto booted = battleframe::Boot("ld_lightning_shots_step_bench");
    if (!booted) {
        state.SkipWithError("no profile");
        return;
    }
    TurretWeaponController::ResetStatics();
    {
        engine::World world(std::make_unique<engine::ManualClock>());
        LightningFight fight(world, 60);
        if (fight.error) {
            state.SkipWithError(fight.error);
            Teardown(*booted);
            return;
        }
        // Collected while the turrets are still active; they are switched off just below.
        std::vector<ChainLightningEmitterController_Turret*> guns;
        for (size_t i = 0; i < fight.slots.size(); ++i)
            if (auto* g = fight.TurretGun(i)) guns.push_back(g);
        // An empty list would make the modulo in the loop divide by zero.
        if (guns.empty()) {
            state.SkipWithError("the turrets have no chain-lightning gun");
            Teardown(*booted);
            return;
        }
        // The turrets stop choosing targets of their own: only the shots below fly.
        for (ObstacleInfo_TurretBase* slot : fight.slots)
            if (slot->TurretObj) slot->TurretObj->SetActive(false);
        const double step = engine::Time::fixedDeltaTime();
        long struck = 0;
        for (auto _ : state) {
            state.PauseTiming();
            fight.Respawn();
            for (int k = 0; k < 20; ++k) {
                // The guns take turns: with ten of them, gun 3 fires shots 3 and 13, at enemies 3
                // and 13.
                auto* gun = guns[size_t(k) % guns.size()];
                gun->TargetObj = fight.enemies[size_t(k)] ? fight.enemies[size_t(k)]->gameObject() : nullptr;
                gun->ChainLightningInitialize(1);
            }
            for (int k = 0; k < 10; ++k) {
                // Enemies 20 to 29, so no pulse shares its aimed target with a chain shot. The
                // single emitter fires all ten, hence its target is rewritten before each pulse.
                EnemyController* e = fight.enemies[size_t(20 + k)].Get();
                fight.emitter->TargetObj = e ? e->gameObject() : nullptr;
                fight.emitter->LightningInitialize(1);
            }
            state.ResumeTiming();
            world.Step(step);
            state.PauseTiming();
            // Counts enemies, not hits: one struck twice in a step adds 1. This works because
            // health is put back to full below before the next step.
            for (const auto& e : fight.enemies)
                if (e && e->Hp < e->Hp_Max) ++struck;
            for (ChainLightningProjectile* c : world.FindObjectsOfType<ChainLightningProjectile>())
                if (!c->isHide) c->HideProjectile();
            for (LightningProjectile* p : world.FindObjectsOfType<LightningProjectile>())
                if (!p->isHide) p->HideProjectile();
            for (const auto& e : fight.enemies)
                if (e) e->Hp = e->Hp_Max;
            // The timer must be running again when the iteration ends, since the next one begins
            // by pausing it.
            state.ResumeTiming();
        }
        state.counters["enemies"] = double(BattleManager::enemys.size());
        // Divided by the iteration count when reported, so 3000 struck over 100 steps shows as 30.
        state.counters["struck_per_step"] =
            benchmark::Counter(double(struck), benchmark::Counter::kAvgIterations);
        engine::InputFeed::Reset();
    }
    Teardown(*booted);
}
BENCHMARK(BM_LightningShotsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
