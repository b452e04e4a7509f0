#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/RoadBlockGroup.h"
#include "combat/AttClass.h"
#include "data/DataTables.h"
#include "data/Global.h"
#include "data/ObjectPool.h"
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

// The boss fight the whole-battle frame benchmarks share: the shipped tables and templates, a
// fresh profile, the battle camera, the road blocks with their two guns and the hero.
namespace battleframe {

// Reads every shipped table and makes a profile in a fresh data folder of that name under the
// temporary folder; none when no profile could be made.
inline std::optional<std::filesystem::path> Boot(const char* folder) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / folder;
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::Files::SetDataFolder(dir);
    engine::Resources::SetRoots({LD_GENERATED_CONTENT_DIR, LD_CONTENT_DIR});
    engine::Random::InitState(3);
    // The weapon sets outlive a world: left from the run before, they would carry its spent
    // ammunition and buffs into this one, and the hero would run dry after a few runs.
    AttClass::ResetStatics();
    DataTables tables;
    for (int index = 0; index < DataTables::TableCount; ++index) tables.ReadOneTable(index);
    DataTables::TablesReadFinish = true;
    if (!PlayerDataSave::LoadOrCreateForBoot()) return std::nullopt;
    WebTime::GetNetTimeOver = true;
    BattleManager::ResetStatics();
    return dir;
}

struct Field {
    BattleManager* driver = nullptr;
    engine::Object* blocks = nullptr;
    RoadBlockGroup* group = nullptr;
};

// The pool, the battle camera, the battle manager, the input and three road-block segments.
inline Field Build(engine::World& world) {
    Field f;
    world.CreateObject("ObjectPool")->AddComponent<ObjectPool>();
    engine::Object* camera = world.CreateObject("BattleCamera");
    camera->setTag("MainCamera");
    camera->transform()->setPosition({0, 15, -9});
    camera->transform()->setEulerAngles({42, 0, 0});
    camera->AddComponent<engine::Camera>();
    engine::Object* field = world.CreateObject("BattleManager");
    f.driver = field->AddComponent<BattleManager>();
    f.driver->EnemyRoot = world.CreateObject("EnemyRoot", field);
    f.driver->MapRoot = world.CreateObject("MapRoot", field);
    world.CreateObject("InputControl")->AddComponent<InputControl>();
    f.blocks = world.CreateObject("RoadBlockGroup");
    f.group = f.blocks->AddComponent<RoadBlockGroup>();
    f.group->RoadBlockPrefab.path = "MapPrefab/RoadBlock/RoadBlock_Segment";
    for (float x : {-4.0f, 0.0f, 4.0f}) {
        engine::Object* anchor = world.CreateObject("RoadPos", f.blocks);
        anchor->transform()->setPosition({x, 0, 4});
        f.group->RoadPosObj.emplace_back(anchor);
    }
    return f;
}

// The two road-block guns and the hero.
inline void MountGunsAndHero(engine::World& world, const Field& f, const engine::Template& mount,
                             const engine::Template& hero) {
    for (float x : {-2.0f, 2.0f}) {
        engine::Object* gun = engine::Instantiate(world, mount, f.blocks);
        gun->transform()->setPosition({x, 0, 3.2f});
        f.group->autoWeaponBases.emplace_back(gun->GetComponent<AutoWeaponBase>());
    }
    engine::Instantiate(world, hero);
}

// A boss fight that never ends, with the road-block guns unfolded.
inline void StartEndlessFight(const Field& f) {
    BattleManager::NowState = BattleManager::State::Boss;
    RoadBlockGroup::RoadBlockHpMax = RoadBlockGroup::RoadBlockHp = 1e15;
    // The first idle map keeps the guns folded until their talk has been seen.
    DataManager::TalkFinish(Global::ShowAutoWeaponTalkId);
    f.group->ShowAutoWeapon(0);
}

// Enemy `kind` on spawn slot i (lane i % 5, rows 6 to 17), kept alive for the whole run.
inline engine::Handle<EnemyController> SpawnEndless(BattleManager* driver, int kind, int i) {
    EnemyController* e = driver->CreatNewEnemy(kind, i % 5, 6 + (i / 5) % 12, 0);
    if (e) e->Hp = e->Hp_Max = 1e15;
    return engine::Handle<EnemyController>(e);
}

// Ends a run: the battle's and the profile's statics, then the run's data folder.
inline void Finish(const std::filesystem::path& dir) {
    BattleManager::ResetStatics();
    WebTime::GetNetTimeOver = false;
    PlayerDataSave::ResetStatics();
    std::filesystem::remove_all(dir);
}

// Where the nearest enemy's aim point shows on screen; false with no enemy or camera.
inline bool NearestOnScreen(engine::Camera* cam, glm::vec2& at) {
    engine::Handle<EnemyController> best;
    for (EnemyController* e : BattleManager::enemys)
        if (!best || enemyaim::Position(*e).z < enemyaim::Position(*best.Get()).z) best = e;
    if (!best || !cam) return false;
    const glm::vec3 s = cam->WorldToScreenPoint(enemyaim::AimPosition(*best.Get()));
    at = {s.x, s.y};
    return true;
}

// The held touch follows the nearest enemy's aim point.
inline void HoldOnNearest(engine::Camera* cam) {
    glm::vec2 at;
    if (NearestOnScreen(cam, at)) engine::InputFeed::PointerMove(0, at);
}

// The touch goes down on the nearest enemy's aim point (or at `fallback` with none): a press that
// begins on a turret slot is the slot's, and the hero holds fire for as long as it is held.
inline void PressOnNearest(engine::Camera* cam, glm::vec2 fallback) {
    glm::vec2 at = fallback;
    NearestOnScreen(cam, at);
    engine::InputFeed::PointerDown(0, at);
}

// The hero's reserve topped up: a fight that never ends would otherwise see the held weapon run
// dry after a few hundred shots and the frame go on without it.
inline void KeepHeroSupplied() {
    WeaponController* w = HeroController::Active ? HeroController::Active->weaponController : nullptr;
    if (w && w->ammoReserveNow() < w->ammoReserveMax()) w->setAmmoReserveNow(w->ammoReserveMax());
}

// A rifle bullet fired from the line (slot i of the kept ones), taken again once it has ended.
inline void FireFromLine(engine::World& world, const engine::Template& rifle, engine::Handle<Bullet>& h,
                         int i) {
    if (!h || h->isHide) h = engine::Instantiate(world, rifle)->GetComponent<Bullet>();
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
        b->ProjectileInitialize(*HeroController::Active->weaponController->WeaponAttInfoNow, 100, 0, 0);
}

// Fires from the line each slot of `line` whose bullet is missing or has ended (every slot at
// the start); nothing without the rifle's template.
inline void RefireLine(engine::World& world, const engine::Template* rifle,
                       std::vector<engine::Handle<Bullet>>& line) {
    if (!rifle) return;
    for (size_t i = 0; i < line.size(); ++i)
        if (!line[i] || line[i]->isHide || !line[i]->isMoving) FireFromLine(world, *rifle, line[i], int(i));
}

}  // namespace battleframe
