#pragma once
#include <deque>
#include <memory>
#include <string>

#include "GameRecorders.h"
#include "HudTestSupport.h"
#include "combat/AttClass.h"
#include "combat/WeaponAtt.h"
#include "combat/WeaponAttInfo.h"
#include "data/DataTables.h"
#include "data/LanguageData.h"
#include "data/WeaponData.h"
#include "engine/core/Behaviour.h"

namespace hudtest {

// Counts its object's activations: a flash or a bar animation restarted by switching it off and on.
class Restarts : public engine::Behaviour {
public:
    int count = 0;

protected:
    void OnEnable() override { ++count; }
};

// What a hand-written deck set holds.
struct SetValues {
    int ammoType = 1;
    double ammo = 30;  // below 0: unlimited
    double magazine = 6;
    double reloadTime = 1;
    double switchCD = 4;
};

// The deck's attribute sets written by hand: a weapon row and the attributes the buttons read.
class WeaponButtonFixture : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        DataTables::LanguagesTable.emplace();
        Text(91228, "INF");
        Text(91229, "EMPTY");
        GlobalTestAccess::ClearSoundRequests();
    }
    static void Text(int id, const std::string& zh) {
        auto t = std::make_shared<LanguageData>();
        t->m_ID = id;
        t->m_zhHans = zh;
        (*DataTables::LanguagesTable)[id] = t;
    }
    // Deck slot `slot`'s set, made or replaced.
    WeaponAttInfo& DeckSet(int slot, SetValues values = {}) {
        WeaponData& row = rows.emplace_back();
        row.m_ID = 100 + slot;
        row.m_AmmoType = values.ammoType;
        row.m_Icon = "UI/Icon/Weapon/Weapon_" + std::to_string(row.m_ID);
        auto set = std::make_shared<WeaponAttInfo>();
        set->weaponData = &row;
        set->WeaponAttDictionary[WeaponAtt::Ammo] = values.ammo;
        set->WeaponAttDictionary[WeaponAtt::MagzineCapacity] = values.magazine;
        set->WeaponAttDictionary[WeaponAtt::ReloadTimeMax] = values.reloadTime;
        set->WeaponAttDictionary[WeaponAtt::SwitchCD] = values.switchCD;
        auto& sets = AttClass::weaponAttInfos;
        while (sets.size() <= size_t(slot)) sets.push_back(std::make_shared<WeaponAttInfo>());
        sets[size_t(slot)] = set;
        return *set;
    }
    // An empty slot: a set without a row, as the holder keeps for a deck id 0.
    static void EmptySlot(int slot) {
        auto& sets = AttClass::weaponAttInfos;
        while (sets.size() <= size_t(slot)) sets.push_back(std::make_shared<WeaponAttInfo>());
        sets[size_t(slot)] = std::make_shared<WeaponAttInfo>();
    }
    static int Sounds(const std::string& name) {
        int n = 0;
        for (const auto& r : GlobalTestAccess::SoundRequests())
            if (r.operation == "PlaySFX" && r.name == name) ++n;
        return n;
    }

    std::deque<WeaponData> rows;  // the sets point into it
};

}  // namespace hudtest
