/*
 * Times a frame in which five weapons shoot, after ten untimed steps have warmed up the
 * ObjectPool. The global tables, save data and deck sets are filled first, then the world, the
 * pool and the weapons are created. A Holder on each weapon's object pulls the trigger in Update,
 * while the loop clears the wait between shots and steps the world. Afterwards the shot counters
 * are compared with the expected total and the globals are emptied.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "combat/AttClass.h"
#include "combat/WeaponAttInfo.h"
#include "data/DataTables.h"
#include "data/ObjectPool.h"
#include "data/WeaponData.h"
#include "engine/core/World.h"
#include "engine/resource/Resources.h"
#include "engine/resource/Template.h"
#include "profile/PlayerDataSave.h"
#include "weapons/WeaponController.h"

namespace {

// Keeps its weapon's trigger held.
class Holder : public engine::Behaviour {
public:
    // Must be set before the first step, because Update uses it without a null test.
    WeaponController* weapon = nullptr;

protected:
    void Update() override { weapon->SetFireState(2); }
};

// Three hero weapons and two road-block guns from the shipped templates, each firing one shot in
// the measured frame: shot set-up, a pooled bullet and flash, ammunition and bookkeeping.
void BM_WeaponsFireOneFrame(benchmark::State& state) {
    engine::Resources::SetRoots({LD_CONTENT_DIR});
    DataTables::WeaponTable.emplace();
    DataTables::TablesReadFinish = true;
    PlayerDataSave::Save = std::make_unique<PlayerDataSave::SaveData>();
    const char* guns[5] = {"WeaponPrefab/Gun/Pistol", "WeaponPrefab/Gun/Rifle", "WeaponPrefab/Gun/Shotgun",
                           "WeaponPrefab/Gun/AutoGun", "WeaponPrefab/Gun/AutoGun"};
    const char* bullets[5] = {"WeaponPrefab/Projectile/Bullet_Pistol", "WeaponPrefab/Projectile/Bullet_Rifle",
                              "WeaponPrefab/Projectile/Bullet_Pellet",
                              "WeaponPrefab/Projectile/Bullet_AutoGun",
                              "WeaponPrefab/Projectile/Bullet_AutoGun"};
    AttClass::ResetStatics();
    WeaponAttInfo::DeckSets = &AttClass::weaponAttInfos;
    engine::World world(std::make_unique<engine::ManualClock>());
    world.CreateObject("ObjectPool")->AddComponent<ObjectPool>();
    std::vector<WeaponController*> weapons;
    std::vector<std::shared_ptr<WeaponData>> rows;  // the two guns share an id: both rows must live
    for (int i = 0; i < 5; ++i) {
        auto row = rows.emplace_back(std::make_shared<WeaponData>());
        row->m_ID = i < 3 ? 50 + i : 901;
        row->m_AmmoType = 0;
        row->m_RateOfFire = 600;
        row->m_Ammo = -1;  // unlimited, no magazine: the guns never stop
        row->m_MagzineCapacity = -1;
        row->m_ChargeStep1_Bullet = bullets[i];
        row->m_ChargeStep1_MuzzleFlash = "WeaponPrefab/Muzzle/Muzzle_Rifle";
        row->m_OtherSfx1 = "null";
        (*DataTables::WeaponTable)[row->m_ID] = row;
        engine::Object* o = engine::Instantiate(guns[i]);
        auto* w = o->GetComponent<WeaponController>();
        w->burstLength = 1000000;
        w->projectileLifeTime = 0.001f;  // back in the pool a frame later
        // A hero weapon gets a deck set at the same index that it passes to WeaponInitialize; the
        // road-block guns have none and pass -1.
        if (i < 3) {
            AttClass::weaponAttInfos.push_back(std::make_shared<WeaponAttInfo>());
            AttClass::weaponAttInfos.back()->Init(row.get(), 1, false);
            w->WeaponInitialize(row.get(), i);
        } else {
            w->WeaponOwnerType = WeaponController::OwnerType::AutoWeapon;
            w->WeaponInitialize(row.get(), -1);
        }
        o->AddComponent<Holder>()->weapon = w;
        weapons.push_back(w);
    }
    for (int i = 0; i < 10; ++i) world.Step(1.0 / 60);  // the pool holds its bullets and flashes
    auto shots = [&] {
        int64_t n = 0;
        for (WeaponController* w : weapons) n += w->ShootTimes_Swich;
        return n;
    };
    // Taken after the warm-up, so that its shots do not count.
    const int64_t before = shots();
    for (auto _ : state) {
        // Clears the wait left by the last shot, so that the rate of fire does not decide which
        // frames contain shots.
        for (WeaponController* w : weapons) w->nextFireTime = 0;
        world.Step(1.0 / 60);
    }
    // Five shots are due per iteration: 1000 iterations must add exactly 5000, otherwise the time
    // would describe lighter frames.
    if (shots() - before != int64_t(state.iterations()) * 5) state.SkipWithError("a weapon missed its shot");
    state.SetItemsProcessed(shots() - before);
    // These globals outlive the function, so they are put back to empty for whatever runs next in
    // the process.
    AttClass::ResetStatics();
    WeaponAttInfo::DeckSets = nullptr;
    DataTables::WeaponTable.reset();
    DataTables::TablesReadFinish = false;
    PlayerDataSave::Save.reset();
}
BENCHMARK(BM_WeaponsFireOneFrame);

}  // namespace
