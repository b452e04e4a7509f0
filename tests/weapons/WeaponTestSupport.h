#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../combat/CombatTestSupport.h"
#include "GameRecorders.h"
#include "battle/BattleManager.h"
#include "combat/AttClass.h"
#include "combat/WeaponAttInfo.h"
#include "data/DataTables.h"
#include "data/Global.h"
#include "data/ObjectPool.h"
#include "data/PoolLease.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/resource/Resources.h"
#include "profile/WebTime.h"
#include "projectiles/Bullet.h"
#include "ui/ErrorMsg.h"
#include "weapons/WeaponController.h"

namespace weapontest {

// Writes the fire state during the frame, as every owner does; the weapon reads it after the frame.
class Owner : public engine::Behaviour {
public:
    engine::Handle<WeaponController> weapon;
    int state = 0;
    bool releaseAfterPress = false;  // write 1 once, then 0 (the automatic owners' pattern)

protected:
    void Update() override {
        if (WeaponController* w = weapon.Get()) w->SetFireState(state);
        if (releaseAfterPress && state == 1) state = 0;
    }
};

// A world on a manual clock with the shipped templates, the pool, read tables and a profile.
// Frames are 1/64 s so that every time below is exact in binary.
class WeaponFixture : public combattest::AttFixture {
protected:
    static constexpr double kFrame = 1.0 / 64;

    void SetUp() override {
        AttFixture::SetUp();
        savedRoots = engine::Resources::Roots();
        engine::Resources::SetRoots({LD_CONTENT_DIR});
        engine::Resources::ClearCache();
        savedRead = DataTables::TablesReadFinish;
        DataTables::TablesReadFinish = true;
        WebTime::GetNetTimeOver = true;
        engine::Random::InitState(7);
        BulletTestAccess::ClearGivenLog();
        ErrorMsgTestAccess::ClearShown();
        GlobalTestAccess::ClearSoundRequests();
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        engine::Time::setMaximumDeltaTime(1);
        world->CreateObject("ObjectPool")->AddComponent<ObjectPool>();
        AttClass::ResetStatics();
        WeaponAttInfo::DeckSets = &AttClass::weaponAttInfos;
    }
    void TearDown() override {
        world.reset();
        engine::Resources::SetRoots(savedRoots);
        engine::Resources::ClearCache();
        DataTables::TablesReadFinish = savedRead;
        WebTime::GetNetTimeOver = false;
        WeaponController::PlayerIdleTime = 0;
        AttFixture::TearDown();
    }

    // A row kept in the weapon table; bullets and flashes from the shipped templates.
    WeaponData& Row(WeaponData w) {
        if (w.m_ChargeStep1_Bullet.empty()) w.m_ChargeStep1_Bullet = "WeaponPrefab/Projectile/Bullet_Rifle";
        if (w.m_ChargeStep2_Bullet.empty()) w.m_ChargeStep2_Bullet = "WeaponPrefab/Projectile/Bullet_Pistol";
        if (w.m_ChargeStep1_MuzzleFlash.empty())
            w.m_ChargeStep1_MuzzleFlash = "WeaponPrefab/Muzzle/Muzzle_Rifle";
        if (w.m_ChargeStep2_MuzzleFlash.empty())
            w.m_ChargeStep2_MuzzleFlash = "WeaponPrefab/Muzzle/Muzzle_Pistol";
        if (w.m_OtherSfx1.empty()) w.m_OtherSfx1 = "null";
        if (w.m_ReloadingSfx.empty()) w.m_ReloadingSfx = "NoAmmo";
        auto row = std::make_shared<WeaponData>(w);
        (*DataTables::WeaponTable)[w.m_ID] = row;
        return *row;
    }

    // A deck set for slot `slot` built from the row, with the given load and reserve.
    WeaponAttInfo& DeckSlot(size_t slot, const WeaponData& row, int loaded, int reserve) {
        while (AttClass::weaponAttInfos.size() <= slot)
            AttClass::weaponAttInfos.push_back(std::make_shared<WeaponAttInfo>());
        WeaponAttInfo& set = *AttClass::weaponAttInfos[slot];
        set.Init(&row, 1, false);
        set.AmmoNow = loaded;
        set.ammoReserveNow = reserve;
        return set;
    }

    // A weapon object of type T with a muzzle child, driven by an Owner.
    template <class T = WeaponController>
    T* MakeWeapon(const char* name = "Gun") {
        engine::Object* o = world->CreateObject(name);
        engine::Object* muzzle = world->CreateObject("Muzzle", o);
        muzzle->transform()->setLocalPosition({0, 1, 0.5f});
        T* w = o->AddComponent<T>();
        w->muzzlePoint = muzzle->transform();
        owner = o->AddComponent<Owner>();
        owner->weapon = w;
        return w;
    }

    // Frames until `seconds` have passed, the owner writing `state` in each.
    void Hold(int state, double seconds) {
        owner->state = state;
        const int frames = int(seconds / kFrame + 0.5);
        for (int i = 0; i < frames; ++i) world->Step(kFrame);
    }
    void Frame(int state) { Hold(state, kFrame); }

    std::vector<float> ShotTimes() const {
        std::vector<float> t;
        for (const auto& g : BulletTestAccess::GivenLog()) t.push_back(g.time);
        return t;
    }

    std::unique_ptr<engine::World> world;
    Owner* owner = nullptr;

private:
    std::vector<std::filesystem::path> savedRoots;
    bool savedRead = false;
};

// A weapon kind bound to a row as its owner binds it, and the bullets it has fired.
class GunFixture : public WeaponFixture {
protected:
    template <class T>
    T* Bound(const WeaponData& g, int loaded = 30,
             WeaponController::OwnerType owner = WeaponController::OwnerType::Hero) {
        const WeaponData& row = Row(g);
        T* w = MakeWeapon<T>();
        w->WeaponOwnerType = owner;
        if (owner == WeaponController::OwnerType::Hero) {
            set = &DeckSlot(0, row, loaded, 90);
            w->WeaponInitialize(&row, 0);
        } else {
            w->WeaponInitialize(&row, -1);
            set = w->PrivateAttInfo();
            set->AmmoNow = loaded;
        }
        return w;
    }
    // The shots taken from the pool since the last call (a lease reads as none once its shot went
    // back, so a reused shot counts again).
    std::vector<Bullet*> NewBullets() {
        std::vector<Bullet*> fresh;
        for (Bullet* b : world->FindObjectsOfType<Bullet>()) {
            bool known = false;
            for (const PoolLease& l : taken) known = known || l.Get() == b->gameObject();
            if (known) continue;
            taken.emplace_back(b->gameObject());
            fresh.push_back(b);
        }
        return fresh;
    }

    WeaponAttInfo* set = nullptr;  // the bound weapon's attribute set
    std::vector<PoolLease> taken;
};

}  // namespace weapontest
