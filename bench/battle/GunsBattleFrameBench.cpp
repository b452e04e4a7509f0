#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "battle/BattleManager.h"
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
#include "projectiles/Bullet_MinigunEnegy.h"
#include "projectiles/ShotTypes.h"
#include "projectiles/ThrowingKnife.h"
#include "weapons/ThrowingKnifeController.h"
#include "weapons/WeaponController.h"

#include "bench/battle/BattleFrameRig.h"

namespace {

constexpr double kFrame = 1.0 / 45;
constexpr const char* kKnifePath = "WeaponPrefab/Projectile/ThrowingKnife";
constexpr const char* kBallPath = "WeaponPrefab/Projectile/Bullet_EnegyBall";

std::shared_ptr<WeaponAttInfo> DeckSetOf(int weaponId) {
    for (const auto& set : AttClass::weaponAttInfos)
        if (set && set->weaponData && set->weaponData->m_ID == weaponId) return set;
    return nullptr;
}

// Every ended shot lets go first: the pool hands one object to the next taker.
template <class T>
void LetGoIfEnded(engine::Handle<T>& h) {
    if (h && (h->isHide || !h->gameObject()->activeSelf())) h.Reset();
}

// A thrown knife of row 4 from the line (slot i), set up as the knife gun sets its knives up: the
// template gun's speed and life, a slot of the shared tally store, one split generation into
// `splitNum` knives at `splitChance` percent.
void Throw(engine::Handle<ThrowingKnife>& h, int i, const std::shared_ptr<WeaponAttInfo>& set,
           int splitChance) {
    if (h) return;
    engine::Object* o = ObjectPool::LoadFromResources(kKnifePath, true);
    if (!o) return;
    h = o->GetComponent<ThrowingKnife>();
    ThrowingKnife* k = h.Get();
    if (!k) return;
    const glm::quat aim(1, 0, 0, 0);
    o->transform()->setPosition({-4.0f + float(i % 9), 1.2f, 2.0f + float(i / 9) * 0.3f});
    o->transform()->setRotation(aim);
    k->ResetProjectile();
    k->initialSpeed = 50;
    k->bulletLifeTime = 3;
    k->scatteringAngle = 1;
    k->volleyAngleOffset = glm::quat(1, 0, 0, 0);
    k->muzzleDir = aim;
    k->ownerType = OwnerType::Hero;
    k->listsNum = ThrowingKnifeController::ListsNum(k->listsNum);
    ThrowingKnifeController::HoldSlot(k->listsNum, k);
    k->ricochetTimesMax = k->ricochetTimes = 1;
    k->splitNum = 2;
    k->SplitDmamageRatio = 100;
    k->SplitChance = splitChance;
    k->maxRicochetAngle = 10;
    k->WeaponAttInfoNow = set;
    k->DamageRate = 100;
    k->weaponDataNow = set->weaponData;
    k->_targetsList = &ThrowingKnifeController::targetLists;
    ThrowingKnifeController::targetLists[size_t(k->listsNum)].clear();
    k->ProjectileInitialize(*set, 100, 0, 0);
}

// An energy ball of row 38 from the line (slot i), set up as the energy minigun sets its balls up,
// homing on `target`.
void Launch(engine::Handle<Bullet_MinigunEnegy>& h, int i, const std::shared_ptr<WeaponAttInfo>& set,
            EnemyController* target) {
    if (h) return;
    engine::Object* o = ObjectPool::LoadFromResources(kBallPath, true);
    if (!o) return;
    h = o->GetComponent<Bullet_MinigunEnegy>();
    Bullet_MinigunEnegy* b = h.Get();
    if (!b) return;
    const glm::quat aim(1, 0, 0, 0);
    o->transform()->setPosition({-4.5f + float(i % 10), 1.2f, 2.0f + float(i / 10) * 0.3f});
    o->transform()->setRotation(aim);
    b->ResetProjectile();
    b->initialVelocity = aim * glm::vec3(0, 0, 30);
    b->accRate = 1;
    b->fuzeTime = 0;
    b->radiusOfFuze = 0;
    b->radiusOfBlast = 1.5f;
    if (auto* body = o->GetComponent<engine::Rigidbody>()) body->useGravity = false;
    b->initialSpeed = 30;
    b->bulletLifeTime = 4;
    b->scatteringAngle = 3;
    b->muzzleDir = aim;
    b->ownerType = OwnerType::Hero;
    b->EnemyTarget = target;
    b->WeaponAttInfoNow = set;
    b->ProjectileInitialize(*set, 100, 0, 0);
}

struct Mix {
    int bullets, knives, balls, splitChance;
};

// The boss fight of the rig with the minigun (row 34) in the hero's hand and the knives (row 4) and
// the energy minigun (row 38) next in the deck, among `state.range(0)` enemies that never die.
//  - crowded == false: the whole battle's frame: the hero's touch held on the nearest enemy, the
//    two road-block guns, and 200 shots kept live from the line: 150 minigun bullets, 25 knives,
//    25 energy balls.
//  - crowded == true: one step with the hero holding fire and 300 bullets, 30 knives that always
//    split and 40 balls homing on the enemies.
// The minigun's stream comes from the line, with the minigun's damage set; the hand's bullets come
// on top.
void RunGunsFrame(benchmark::State& state, bool crowded) {
    namespace fs = std::filesystem;
    const auto booted = battleframe::Boot(crowded ? "ld_guns_step_bench" : "ld_guns_battle_frame_bench");
    if (!booted) {
        state.SkipWithError("no profile");
        return;
    }
    const fs::path dir = *booted;
    ThrowingKnifeController::ResetStatics();
    {
        engine::World world(std::make_unique<engine::ManualClock>());
        const battleframe::Field f = battleframe::Build(world);
        BattleManager* driver = f.driver;
        auto mount = engine::Resources::LoadTemplate("WeaponPrefab/AutoWeapon/AutoWeaponBase");
        auto heroTemplate = engine::Resources::LoadTemplate("HeroPrefab/Hero");
        auto rifle = engine::Resources::LoadTemplate("WeaponPrefab/Projectile/Bullet_Rifle");
        if (!mount || !heroTemplate || !rifle || !engine::Resources::LoadTemplate(kKnifePath) ||
            !engine::Resources::LoadTemplate(kBallPath) || !DataTables::GetEnemyData(1001) ||
            !DataTables::GetWeaponData(34) || !DataTables::GetWeaponData(4) ||
            !DataTables::GetWeaponData(38)) {
            state.SkipWithError("the shipped templates or tables are missing");
            return;
        }
        DataManager::SetDeckWeaponID(34, 0);
        DataManager::SetDeckWeaponID(4, 1);
        DataManager::SetDeckWeaponID(38, 2);
        battleframe::MountGunsAndHero(world, f, *mount, *heroTemplate);
        world.Advance(1, 45);  // the idle map boots, the hero takes its gun
        const auto knifeSet = DeckSetOf(4), ballSet = DeckSetOf(38);
        if (!knifeSet || !ballSet || !DeckSetOf(34) || !HeroController::Active ||
            !HeroController::Active->weaponController ||
            !HeroController::Active->weaponController->weaponDataNow ||
            HeroController::Active->weaponController->weaponDataNow->m_ID != 34) {
            state.SkipWithError("the hero did not take the minigun, the knives and the energy minigun");
            return;
        }

        battleframe::StartEndlessFight(f);
        std::vector<engine::Handle<EnemyController>> enemies;
        auto spawn = [&](int i) { return battleframe::SpawnEndless(driver, 1001, i); };
        for (int i = 0; i < int(state.range(0)); ++i) enemies.push_back(spawn(i));
        world.Advance(12, 45);  // the enemies walk into reach

        const Mix mix = crowded ? Mix{300, 30, 40, 100} : Mix{150, 25, 25, 50};
        std::vector<engine::Handle<Bullet>> bullets(size_t(mix.bullets));
        std::vector<engine::Handle<ThrowingKnife>> knives(size_t(mix.knives));
        std::vector<engine::Handle<Bullet_MinigunEnegy>> balls(size_t(mix.balls));
        auto refill = [&] {
            for (size_t i = 0; i < bullets.size(); ++i)
                if (!bullets[i] || bullets[i]->isHide || !bullets[i]->isMoving)
                    battleframe::FireFromLine(world, *rifle, bullets[i], int(i));
            for (auto& h : knives) LetGoIfEnded(h);
            for (auto& h : balls) LetGoIfEnded(h);
            for (size_t i = 0; i < knives.size(); ++i) Throw(knives[i], int(i), knifeSet, mix.splitChance);
            for (size_t i = 0; i < balls.size(); ++i) {
                const auto& target =
                    enemies.empty() ? engine::Handle<EnemyController>() : enemies[i % enemies.size()];
                Launch(balls[i], int(i), ballSet, target.Get());
            }
        };
        engine::Camera* cam = engine::Camera::main();
        if (!crowded) engine::InputFeed::PointerDown(0, {360, 900});
        world.Step(kFrame);
        refill();
        for (auto _ : state) {
            if (!crowded) battleframe::HoldOnNearest(cam);
            world.Step(kFrame);
            state.PauseTiming();
            refill();
            battleframe::KeepHeroSupplied();
            for (size_t i = 0; i < enemies.size(); ++i)
                if (!enemies[i] || enemyaim::IsDead(*enemies[i].Get())) enemies[i] = spawn(int(i));
            state.ResumeTiming();
        }
        int liveKnives = 0, stuckKnives = 0, liveBalls = 0, homing = 0, knivesMade = 0;
        for (ThrowingKnife* k : world.FindObjectsOfType<ThrowingKnife>(true)) {
            ++knivesMade;
            if (!k->gameObject()->activeInHierarchy() || k->isHide) continue;
            ++liveKnives;
            if (k->isStop) ++stuckKnives;
        }
        for (Bullet_MinigunEnegy* b : world.FindObjectsOfType<Bullet_MinigunEnegy>())
            if (b->gameObject()->activeInHierarchy() && !b->isHide) {
                ++liveBalls;
                if (b->EnemyTarget) ++homing;
            }
        if (WeaponController* w =
                HeroController::Active ? HeroController::Active->weaponController : nullptr) {
            state.counters["hero_shots"] = w->ShootTimes_Swich;
            state.counters["hero_firing"] = w->isFiring ? 1 : 0;
        }
        state.counters["enemies"] = double(BattleManager::enemys.size());
        state.counters["knives_made"] = knivesMade;  // more than were thrown once knives split
        state.counters["live_knives"] = liveKnives;
        state.counters["stuck_knives"] = stuckKnives;
        state.counters["live_balls"] = liveBalls;
        state.counters["homing_balls"] = homing;
        state.counters["in_fight"] = BattleManager::NowState == BattleManager::State::Boss ? 1 : 0;
        engine::InputFeed::Reset();
    }
    ThrowingKnifeController::ResetStatics();
    battleframe::Finish(dir);
}

void BM_WholeBattleFrame_Guns(benchmark::State& state) {
    RunGunsFrame(state, false);
}
void BM_GunsStep(benchmark::State& state) {
    RunGunsFrame(state, true);
}
BENCHMARK(BM_WholeBattleFrame_Guns)->Arg(60)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GunsStep)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace
