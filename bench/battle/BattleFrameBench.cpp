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

namespace {

constexpr double kFrame = 1.0 / 45;

// One 45-fps frame of the whole battle's game logic on the shipped tables and templates, headless:
// a boss fight with 60, 120 or 240 live enemies walking down (born 60 cells apart, so the larger
// sizes put two or four in one cell), the hero's gun held on the nearest of them, the
// two automatic guns on the road blocks firing, and 200 live bullets (the guns' own and rifle
// bullets fired from the line to keep the count).
void BM_WholeBattleFrame(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "ld_battle_frame_bench";
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::Files::SetDataFolder(dir);
    engine::Resources::SetRoots({LD_GENERATED_CONTENT_DIR, LD_CONTENT_DIR});
    engine::Random::InitState(3);
    DataTables tables;
    for (int index = 0; index < DataTables::TableCount; ++index) tables.ReadOneTable(index);
    DataTables::TablesReadFinish = true;
    if (!PlayerDataSave::LoadOrCreateForBoot()) {
        state.SkipWithError("no profile");
        return;
    }
    WebTime::GetNetTimeOver = true;
    BattleManager::ResetStatics();
    {
        engine::World world(std::make_unique<engine::ManualClock>());
        world.CreateObject("ObjectPool")->AddComponent<ObjectPool>();
        engine::Object* camera = world.CreateObject("BattleCamera");
        camera->setTag("MainCamera");
        camera->transform()->setPosition({0, 15, -9});
        camera->transform()->setEulerAngles({42, 0, 0});
        camera->AddComponent<engine::Camera>();
        engine::Object* field = world.CreateObject("BattleManager");
        auto* driver = field->AddComponent<BattleManager>();
        driver->EnemyRoot = world.CreateObject("EnemyRoot", field);
        driver->MapRoot = world.CreateObject("MapRoot", field);
        world.CreateObject("InputControl")->AddComponent<InputControl>();
        engine::Object* blocks = world.CreateObject("RoadBlockGroup");
        auto* group = blocks->AddComponent<RoadBlockGroup>();
        group->RoadBlockPrefab.path = "MapPrefab/RoadBlock/RoadBlock_Segment";
        for (float x : {-4.0f, 0.0f, 4.0f}) {
            engine::Object* anchor = world.CreateObject("RoadPos", blocks);
            anchor->transform()->setPosition({x, 0, 4});
            group->RoadPosObj.emplace_back(anchor);
        }
        auto mount = engine::Resources::LoadTemplate("WeaponPrefab/AutoWeapon/AutoWeaponBase");
        auto heroTemplate = engine::Resources::LoadTemplate("HeroPrefab/Hero");
        auto rifle = engine::Resources::LoadTemplate("WeaponPrefab/Projectile/Bullet_Rifle");
        if (!mount || !heroTemplate || !rifle || !DataTables::GetEnemyData(1001)) {
            state.SkipWithError("the shipped templates or tables are missing");
            return;
        }
        for (float x : {-2.0f, 2.0f}) {
            engine::Object* gun = engine::Instantiate(world, *mount, blocks);
            gun->transform()->setPosition({x, 0, 3.2f});
            group->autoWeaponBases.emplace_back(gun->GetComponent<AutoWeaponBase>());
        }
        engine::Instantiate(world, *heroTemplate);
        world.Advance(1, 45);  // the idle map boots and the hero takes its gun

        BattleManager::NowState = BattleManager::State::Boss;
        RoadBlockGroup::RoadBlockHpMax = RoadBlockGroup::RoadBlockHp = 1e15;  // the fight never ends
        // The first idle map keeps the guns folded until their talk has been seen.
        DataManager::TalkFinish(Global::ShowAutoWeaponTalkId);
        group->ShowAutoWeapon(0);
        std::vector<engine::Handle<EnemyController>> enemies;
        auto spawn = [&](int i) {
            EnemyController* e = driver->CreatNewEnemy(1001, i % 5, 6 + (i / 5) % 12, 0);
            if (e) e->Hp = e->Hp_Max = 1e15;  // they stay for the whole run
            return engine::Handle<EnemyController>(e);
        };
        for (int i = 0; i < int(state.range(0)); ++i) enemies.push_back(spawn(i));
        world.Advance(2, 45);  // the guns unfold and take aim

        // Rifle bullets fired from the line keep 200 in the air with the guns' own.
        std::vector<engine::Handle<Bullet>> extra(160);
        auto fire = [&](engine::Handle<Bullet>& h, int i) {
            if (!h || h->isHide) h = engine::Instantiate(world, *rifle)->GetComponent<Bullet>();
            Bullet* b = h.Get();
            b->transform()->setPosition({-4.0f + float(i % 9), 1.2f, 2.0f});
            b->transform()->setRotation(glm::quat(1, 0, 0, 0));
            b->ResetProjectile();
            b->bulletLifeTimer = 0;
            b->initialSpeed = 60;
            b->bulletLifeTime = 100;
            b->scatteringAngle = 2;
            if (HeroController::Active && HeroController::Active->weaponController &&
                HeroController::Active->weaponController->WeaponAttInfoNow)
                b->ProjectileInitialize(*HeroController::Active->weaponController->WeaponAttInfoNow, 100, 0,
                                        0);
        };
        engine::Camera* cam = engine::Camera::main();
        auto holdOnNearest = [&] {
            EnemyController* best = nullptr;
            for (EnemyController* e : BattleManager::enemys)
                if (!best || enemyaim::Position(*e).z < enemyaim::Position(*best).z) best = e;
            if (!best || !cam) return;
            const glm::vec3 s = cam->WorldToScreenPoint(enemyaim::AimPosition(*best));
            engine::InputFeed::PointerMove(0, {s.x, s.y});
        };
        engine::InputFeed::PointerDown(0, {360, 900});
        world.Step(kFrame);
        for (size_t i = 0; i < extra.size(); ++i) fire(extra[i], int(i));
        for (auto _ : state) {
            holdOnNearest();
            world.Step(kFrame);
            state.PauseTiming();
            for (size_t i = 0; i < extra.size(); ++i)
                if (!extra[i] || extra[i]->isHide || !extra[i]->isMoving) fire(extra[i], int(i));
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
    BattleManager::ResetStatics();
    WebTime::GetNetTimeOver = false;
    PlayerDataSave::ResetStatics();
    fs::remove_all(dir);
}
BENCHMARK(BM_WholeBattleFrame)->Arg(60)->Arg(120)->Arg(240)->Unit(benchmark::kMicrosecond);

}  // namespace
