/*
 * Brings combat tests to a known start: SetUp resets the process, creates empty tables, installs a
 * save with one deck and connects the static hooks. Test bodies then add just the rows they need
 * through the helpers, which write straight into the global tables. The helpers therefore depend
 * on SetUp having run, and a derived fixture has to call the base SetUp before adding anything of
 * its own.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "battle/BattleManager.h"
#include "combat/AttClass.h"
#include "combat/HeroAttInfo.h"
#include "combat/Tech.h"
#include "combat/TempDeckInfo.h"
#include "combat/WeaponAttInfo.h"
#include "data/DataTables.h"
#include "data/Global.h"
#include "data/HeroBuffData.h"
#include "data/HeroData.h"
#include "data/HeroSkillData.h"
#include "data/TurretData.h"
#include "data/WeaponData.h"
#include "profile/PlayerDataSave.h"
#include "ProcessReset.h"

namespace combattest {

// Empty tables, a fresh profile and the attribute holder's links cleared; the whole process goes
// back to its start-up state afterwards.
class AttFixture : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetProcessState();
        DataTables::WeaponTable.emplace();
        DataTables::HeroTable.emplace();
        DataTables::HeroSkillTable.emplace();
        DataTables::HeroBuffTable.emplace();
        DataTables::RankInfoTable.emplace();
        DataTables::WeaponSkillTable.emplace();
        DataTables::WeaponGroupTable.emplace();
        PlayerDataSave::Save = std::make_unique<PlayerDataSave::SaveData>();
        // Tests index deckInfos[0] directly, so one entry has to exist.
        PlayerDataSave::Save->deckInfos.resize(1);
        Tech::ResetTechAttMap();
        // The static keeps the address of a fixture member, so sets added later are seen, but the
        // pointer is good only while the fixture lives.
        WeaponAttInfo::DeckSets = &deckSets;
        // PresetDeck is read at call time, so a test may set it after SetUp; without one the
        // lookup gives null.
        PlayerDataSave::WeaponInfo::TrialDeckWeapon = [](int id) {
            return WeaponAttInfo::PresetDeck ? WeaponAttInfo::PresetDeck->FindWeaponDefault(id) : nullptr;
        };
    }
    void TearDown() override { testsupport::ResetProcessState(); }

    void Rank(int rank, int weaponAdd, int turretAdd = 0) {
        auto r = std::make_shared<RankInfoData>();
        r->m_Rank = rank;
        r->m_WeaponCard_Add = weaponAdd;
        r->m_TurretRank_Add = turretAdd;
        (*DataTables::RankInfoTable)[rank] = r;
    }
    void Skill(int id, int type, int k1, int k2, int k3, std::vector<std::array<float, 3>> levels) {
        auto s = std::make_shared<WeaponSkillData>();
        s->m_Id = id;
        s->m_Type = type;
        s->m_TypeValue1 = k1;
        s->m_TypeValue2 = k2;
        s->m_TypeValue3 = k3;
        s->LevelValueList = std::move(levels);
        (*DataTables::WeaponSkillTable)[id] = s;
    }
    // Returns the stored record, not the local one, so a caller's later changes reach the save. An
    // existing record with this id is overwritten.
    PlayerDataSave::WeaponInfo& Owned(int id, int rank, std::array<int, 4> levels = {}) {
        PlayerDataSave::WeaponInfo rec(id);
        rec.WeaponRank = rank;
        rec.SkillLevelList = levels;
        PlayerDataSave::Save->WeaponInfos[id] = rec;
        return PlayerDataSave::Save->WeaponInfos[id];
    }
    // A deck set, counted as one by CheckIsHero.
    WeaponAttInfo& DeckSet() { return *deckSets.emplace_back(std::make_shared<WeaponAttInfo>()); }

    // Shared pointers keep references returned by DeckSet valid when the vector grows.
    std::vector<std::shared_ptr<WeaponAttInfo>> deckSets;

};

// A magazine weapon: 100/50/80 damage, 600 shots a minute, 10 s switch, 120 reserve, 10 a
// magazine, 2 s reload, 5 % crit, 20 % penetration; every other column 0.
inline WeaponData MagazineRow(int id) {
    WeaponData w;
    w.m_ID = id;
    w.m_AmmoType = 1;
    w.m_DamageLight = 100;
    w.m_DamageHeavy = 50;
    w.m_DamageObstacle = 80;
    w.m_RateOfFire = 600;
    w.m_SwicthCD = 10;
    w.m_Ammo = 120;
    w.m_MagzineCapacity = 10;
    w.m_ReloadTime = 2;
    w.m_Crit_Rate = 5;
    w.m_Ptr_Rate = 20;
    return w;
}

}  // namespace combattest
