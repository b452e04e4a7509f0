/*
 * Puts turret bodies on slots without the slot's own paid build, upgrade and removal, so a test
 * drives the body and its trigger directly. A test makes level and weapon rows first, since Build
 * looks up the weapon row for its template, then places a slot and builds on it. Build and Upgrade
 * write the slot's level before they tell the body, while Remove tells the body before it clears
 * the slot. Error lines from the log gather in a list that tests can check.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../weapons/WeaponTestSupport.h"
#include "SettingLogTestAccess.h"
#include "battle/BattleManager.h"
#include "battle/ObstacleInfo_TurretBase.h"
#include "battle/TurretWeaponBase.h"
#include "battle/TurretWeaponController.h"
#include "data/DataTables.h"
#include "data/TurretData.h"
#include "data/WeaponData.h"
#include "enemies/EnemyController.h"
#include "engine/resource/Template.h"
#include "profile/PlayerDataSave.h"
#include "weapons/WeaponController.h"

namespace turrettest {

class Target : public EnemyController {};

// The defaults give a circle: type 0 with range 3 reaches (3 + 1) x 2 = 8 world units.
struct Level {
    int attackAdd = 100;
    int rangeType = 0;
    int range = 3;
};

// A battle on the manual clock with turret rows made by each test and the shipped turret templates.
class TurretFixture : public weapontest::WeaponFixture {
protected:
    static constexpr int GunID = 10301;
    static constexpr int RadarID = 10701;
    static constexpr int RockID = 10901;

    void SetUp() override {
        WeaponFixture::SetUp();
        DataTables::TurretTable.emplace();
        TurretData::TurretList.clear();
        BattleManager::Active = &battle;
        BattleManager::NowState = BattleManager::State::Idle;
        // The line is a view, so its text is copied into the list. The listener captures this
        // fixture and is removed first in TearDown.
        SettingLogTestAccess::SetListener([this](bool isError, std::string_view line) {
            if (isError) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        SettingLogTestAccess::SetListener(nullptr);
        // The world goes while Active still points at the battle, so objects torn down with it can
        // still reach the manager.
        world.reset();
        BattleManager::Active = nullptr;
        WeaponFixture::TearDown();
    }

    // Level rows 1..n of a turret, in table order, and its weapon row on the given template.
    WeaponData& TurretRows(int id, const std::vector<Level>& levels, const std::string& prefab) {
        auto& list = TurretData::TurretList[id];
        list.clear();
        for (size_t i = 0; i < levels.size(); ++i) {
            // Both tables share this row: TurretTable finds it by id, such as 1030102 for level 2
            // of 10301, and TurretList by position.
            auto row = std::make_shared<TurretData>();
            row->m_Id = id * 100 + int(i) + 1;
            row->m_AttackAdd = levels[i].attackAdd;
            row->m_AttackRangeType = levels[i].rangeType;
            row->m_AttackRange = levels[i].range;
            (*DataTables::TurretTable)[row->m_Id] = row;
            list.push_back(row);
        }
        WeaponData w;
        w.m_ID = id;
        w.m_Prefab = prefab;
        w.m_AmmoType = 0;
        w.m_RateOfFire = 600;
        w.m_Ammo = -1;
        w.m_MagzineCapacity = -1;
        w.m_DamageLight = 100;
        WeaponData& row = Row(w);
        // Resets the four skill levels to 0, so a test that wants learned skills calls Record
        // after making the rows.
        Record(id, {});
        return row;
    }
    // Replaces the whole record. Entry i is the learned level of skill id x 1000 + i + 1, and 0
    // means not learned.
    void Record(int id, std::array<int, 4> skillLevels) {
        PlayerDataSave::TurretInfo info(id, 0, 1);
        info.SkillLevelList = skillLevels;
        PlayerDataSave::Save->TurretInfos[id] = info;
    }
    WeaponData& GunRows(const std::vector<Level>& levels) {
        return TurretRows(GunID, levels, "WeaponPrefab/Turret/Turret_MachineGun");
    }
    void RadarRows(const std::vector<Level>& levels) {
        TurretRows(RadarID, levels, "WeaponPrefab/Turret/Turret_Radar");
    }
    void RockRows(const std::vector<Level>& levels) {
        TurretRows(RockID, levels, "WeaponPrefab/Turret/Turret_GearRock");
    }

    // An empty slot of the shipped template on cell (x, y).
    ObstacleInfo_TurretBase* Slot(int x, int y) {
        engine::Object* o = engine::Instantiate("MapPrefab/Other/TurretBase");
        auto* slot = o ? o->GetComponent<ObstacleInfo_TurretBase>() : nullptr;
        EXPECT_NE(slot, nullptr);
        slot->RootVector2 = {x, y};
        // The parts a slot template carries, without their looks.
        slot->ColliderObj = world->CreateObject("Collider", o);
        slot->AreaEfectRoot = world->CreateObject("AreaRoot", o);
        o->transform()->setPosition(BattleManager::CellToWorld(x, y));
        return slot;
    }
    // The turret's part of a build, without the slot's prices: the template under the slot, told
    // its slot.
    TurretWeaponBase* Build(ObstacleInfo_TurretBase* slot, int id, float burstInterval = 1.0f) {
        slot->TurretID = id;
        slot->TurretLevel = 1;
        const WeaponData* row = DataTables::GetWeaponData(id);
        engine::Object* o = engine::Instantiate(row->m_Prefab, slot->gameObject());
        EXPECT_NE(o, nullptr) << row->m_Prefab;
        slot->TurretObj = o;
        auto* body = o->GetComponent<TurretWeaponBase>();
        // Must come before SetInfoWhenBuild, where the trigger takes its first wait from the
        // interval: half of it, so 0.5 s for 1.0. Bodies without a gun part skip this.
        if (engine::Object* part = body->WeaponObj.Get())
            if (auto* w = part->GetComponent<WeaponController>()) w->defaultBurstInterval = burstInterval;
        body->SetInfoWhenBuild(slot);
        return body;
    }
    void Upgrade(ObstacleInfo_TurretBase* slot) {
        slot->TurretLevel += 1;
        auto* body = slot->TurretObj->GetComponent<TurretWeaponBase>();
        body->SetInfoWhenLevelUp();
        body->Shake();
    }
    // The object is destroyed at the end of the frame, so the body lives on for a moment beside a
    // slot that is already empty.
    void Remove(ObstacleInfo_TurretBase* slot) {
        auto* body = slot->TurretObj->GetComponent<TurretWeaponBase>();
        body->SetInfoWhenDestroy();
        slot->TurretID = 0;
        slot->TurretLevel = 0;
        world->Destroy(slot->TurretObj.Get());
    }
    static TurretWeaponController* Trigger(TurretWeaponBase* body) {
        return body->turretWeaponController.Get();
    }
    static WeaponController* Gun(TurretWeaponBase* body) {
        return body->WeaponObj ? body->WeaponObj->GetComponent<WeaponController>() : nullptr;
    }

    // Joins the end of the live list, so the order of calls decides which of two enemies with the
    // same z is taken: the earlier one.
    Target* Enemy(float x, float z) {
        engine::Object* o = world->CreateObject("Enemy");
        o->transform()->setPosition({x, 0, z});
        Target* t = o->AddComponent<Target>();
        t->Hp = 100;
        t->AimPointPosition = {x, 1, z};
        BattleManager::enemys.push_back(t);
        return t;
    }
    // Steps at 64 frames a second, so 8 frames make 0.125 s.
    void Run(double seconds) { world->Advance(seconds, 64); }

    BattleManager battle;
    std::vector<std::string> errors;
};

}  // namespace turrettest
