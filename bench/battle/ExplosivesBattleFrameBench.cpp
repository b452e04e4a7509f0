#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/ObstacleInfo_TurretBase.h"
#include "battle/TurretWeaponBase.h"
#include "battle/TurretWeaponController.h"
#include "combat/AttClass.h"
#include "combat/WeaponAttInfo.h"
#include "data/DataTables.h"
#include "data/ObjectPool.h"
#include "data/WeaponData.h"
#include "enemies/EnemyController.h"
#include "engine/core/Clock.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/resource/Resources.h"
#include "engine/resource/Template.h"
#include "hero/EnemyRef.h"
#include "hero/HeroController.h"
#include "profile/DataManager.h"
#include "profile/PlayerDataSave.h"
#include "profile/WebTime.h"
#include "projectiles/Bullet.h"
#include "projectiles/Explosive_LaunchedGrenade.h"
#include "projectiles/Flame_Square.h"
#include "projectiles/ShotTypes.h"
#include "weapons/WeaponController.h"

#include "bench/battle/BattleFrameRig.h"

namespace {

constexpr double kFrame = 1.0 / 45;
constexpr const char* kShellPath = "WeaponPrefab/Projectile/explosive_LaunchedGrenade";
constexpr const char* kFlamePath = "WeaponPrefab/Projectile/flame_Square";

std::shared_ptr<WeaponAttInfo> DeckSetOf(int weaponId) {
    for (const auto& set : AttClass::weaponAttInfos)
        if (set && set->weaponData && set->weaponData->m_ID == weaponId) return set;
    return nullptr;
}

// A launched grenade of row 29 sent up the field from the line (slot i), taken again once it has
// gone back to the pool.
void Launch(engine::Handle<Explosive_LaunchedGrenade>& h, int i, const std::shared_ptr<WeaponAttInfo>& set) {
    if (h) return;
    engine::Object* o = ObjectPool::LoadFromResources(kShellPath, true);
    if (!o) return;
    h = o->GetComponent<Explosive_LaunchedGrenade>();
    Explosive_LaunchedGrenade* g = h.Get();
    if (!g) return;
    o->transform()->setPosition({-4.5f + float(i % 10), 1.2f, 2.0f + float(i / 10) * 0.3f});
    o->transform()->setRotation(glm::quat(1, 0, 0, 0));
    g->ResetProjectile();
    g->initialVelocity = {0, 0, 14.0f + float(i % 7)};
    g->fuzeTime = 0;
    g->radiusOfBlast = 3;
    g->straightFlightDistance = 6.0f + float(i % 13);
    if (auto* body = o->GetComponent<engine::Rigidbody>()) body->useGravity = false;
    g->WeaponAttInfoNow = set;
    g->ownerType = OwnerType::Hero;
    g->ProjectileInitialize(*set, 100, 0, 0);
}

// A flamethrower segment of row 27 from the line (slot i), aimed up the field.
void Burn(engine::Handle<Flame_Square>& h, int i, const std::shared_ptr<WeaponAttInfo>& set) {
    if (h) return;
    engine::Object* o = ObjectPool::LoadFromResources(kFlamePath, true);
    if (!o) return;
    h = o->GetComponent<Flame_Square>();
    Flame_Square* f = h.Get();
    if (!f) return;
    const glm::vec3 at(-4.0f + float(i % 9), 1.2f, 2.0f);
    o->transform()->setPosition(at);
    o->transform()->setRotation(glm::quat(1, 0, 0, 0));
    f->ResetProjectile();
    f->emitPos = at;
    f->ownerType = OwnerType::Hero;
    f->WeaponAttInfoNow = set;
    f->ProjectileInitialize(*set, 100, 0, 0);
}

// The boss fight of the rig with the deck's flamethrower (row 27) first and the twin-shot launcher
// (row 29) second, among `state.range(0)` enemies that never die.
//  - crowded == false: the whole battle's frame with explosives: the hero's touch pressed and held
//    on the nearest enemy, firing the flamethrower, the two road-block guns, 160 rifle bullets kept
//    in the air from the line, and
//    ten turrets on slots across rows 1 and 3 throwing and launching shells: grenade (10101) and
//    frost grenade (10201) turrets and, in the middle lane, the launcher turret (10801).
//  - crowded == true: one step of the battle with the hero holding fire and 100 launched grenades
//    and 20 flame segments kept live from the line.
void RunExplosivesFrame(benchmark::State& state, bool crowded) {
    namespace fs = std::filesystem;
    const auto booted = battleframe::Boot("ld_explosives_battle_frame_bench");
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
            !DataTables::GetWeaponData(27) || !DataTables::GetWeaponData(29) ||
            !DataTables::GetWeaponData(10101) || !DataTables::GetWeaponData(10201) ||
            !DataTables::GetWeaponData(10801)) {
            state.SkipWithError("the shipped templates or tables are missing");
            return;
        }
        DataManager::SetDeckWeaponID(27, 0);
        DataManager::SetDeckWeaponID(29, 1);
        battleframe::MountGunsAndHero(world, f, *mount, *heroTemplate);
        std::vector<ObstacleInfo_TurretBase*> slots;
        if (!crowded)
            for (int y : {1, 3})
                for (int x = 0; x < 5; ++x) {
                    auto* slot = engine::Instantiate(world, *slotTemplate, driver->MapRoot.Get())
                                     ->GetComponent<ObstacleInfo_TurretBase>();
                    slot->RootVector2 = {x, y};
                    slots.push_back(slot);
                }
        world.Advance(1, 45);  // the idle map boots, the hero takes its gun, the slots their cells
        const auto flameSet = DeckSetOf(27), shellSet = DeckSetOf(29);
        if (!flameSet || !shellSet || !HeroController::Active || !HeroController::Active->weaponController ||
            !HeroController::Active->weaponController->weaponDataNow ||
            HeroController::Active->weaponController->weaponDataNow->m_ID != 27) {
            state.SkipWithError("the hero did not take the flamethrower and the launcher");
            return;
        }

        battleframe::StartEndlessFight(f);  // the fight never ends
        BattleManager::GearNum = 1000000;
        int built = 0;
        for (ObstacleInfo_TurretBase* slot : slots) {
            const int x = slot->RootVector2[0];
            built += slot->BuildTurret(x == 2 ? 10801 : x % 2 == 0 ? 10101 : 10201) ? 1 : 0;
        }
        if (built != int(slots.size())) {
            state.SkipWithError("not every turret was built");
            return;
        }
        std::vector<engine::Handle<EnemyController>> enemies;
        auto spawn = [&](int i) { return battleframe::SpawnEndless(driver, 1001, i); };
        for (int i = 0; i < int(state.range(0)); ++i) enemies.push_back(spawn(i));
        world.Advance(12, 45);  // the turrets wake, the enemies walk into reach

        auto rifle = engine::Resources::LoadTemplate("WeaponPrefab/Projectile/Bullet_Rifle");
        std::vector<engine::Handle<Bullet>> extra(!crowded && rifle ? 160 : 0);
        std::vector<engine::Handle<Explosive_LaunchedGrenade>> shells(crowded ? 100 : 0);
        // The frame's flame segments are the hero's own; the crowded step's come from the line.
        std::vector<engine::Handle<Flame_Square>> flames(crowded ? 20 : 0);
        auto refill = [&] {
            battleframe::RefireLine(world, rifle.get(), extra);
            // Every ended shot lets go first: the pool hands one object to the next taker.
            const auto ended = [](auto& h) {
                if (h && (h->isHide || !h->gameObject()->activeSelf())) h.Reset();
            };
            for (auto& h : shells) ended(h);
            for (auto& h : flames) ended(h);
            for (size_t i = 0; i < shells.size(); ++i) Launch(shells[i], int(i), shellSet);
            for (size_t i = 0; i < flames.size(); ++i) Burn(flames[i], int(i), flameSet);
        };
        engine::Camera* cam = engine::Camera::main();
        auto holdOnNearest = [cam] { battleframe::HoldOnNearest(cam); };
        if (!crowded) battleframe::PressOnNearest(cam, {360, 900});
        world.Step(kFrame);
        refill();
        for (auto _ : state) {
            if (!crowded) holdOnNearest();
            world.Step(kFrame);
            state.PauseTiming();
            refill();
            battleframe::KeepHeroSupplied();
            for (size_t i = 0; i < enemies.size(); ++i)
                if (!enemies[i] || enemyaim::IsDead(*enemies[i].Get())) enemies[i] = spawn(int(i));
            state.ResumeTiming();
        }
        int turretsFiring = 0, liveShells = 0, liveFlames = 0, detonating = 0;
        for (ObstacleInfo_TurretBase* slot : slots) {
            const auto* body = slot->TurretObj ? slot->TurretObj->GetComponent<TurretWeaponBase>() : nullptr;
            if (body && body->nowState == TurretWeaponBase::FireState::Fire && body->EnemyTarget)
                ++turretsFiring;
        }
        for (Explosive* x : world.FindObjectsOfType<Explosive>())
            if (x->gameObject()->activeInHierarchy() && !x->isHide) {
                ++liveShells;
                if (x->isDetonated) ++detonating;
            }
        int flamesMade = 0;
        for (Flame_Square* s : world.FindObjectsOfType<Flame_Square>(true)) {
            ++flamesMade;
            if (s->gameObject()->activeInHierarchy() && !s->isHide) ++liveFlames;
        }
        state.counters["flames_made"] = flamesMade;
        if (WeaponController* w =
                HeroController::Active ? HeroController::Active->weaponController : nullptr) {
            state.counters["hero_shots"] = w->ShootTimes_Swich;
            state.counters["hero_firing"] = w->isFiring ? 1 : 0;
            state.counters["hero_no_ammo"] = w->isNoAmmo() ? 1 : 0;
        }
        state.counters["enemies"] = double(BattleManager::enemys.size());
        state.counters["live_explosives"] = liveShells;
        state.counters["detonated"] = detonating;
        state.counters["live_flames"] = liveFlames;
        if (!crowded) state.counters["turrets_firing"] = turretsFiring;
        state.counters["in_fight"] = BattleManager::NowState == BattleManager::State::Boss ? 1 : 0;
        engine::InputFeed::Reset();
    }
    TurretWeaponController::ResetStatics();
    battleframe::Finish(dir);
}

void BM_WholeBattleFrame_Explosives(benchmark::State& state) {
    RunExplosivesFrame(state, false);
}
void BM_ExplosivesAndFlamesStep(benchmark::State& state) {
    RunExplosivesFrame(state, true);
}
BENCHMARK(BM_WholeBattleFrame_Explosives)->Arg(60)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExplosivesAndFlamesStep)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace
