/*
 * Measures how long AttClass takes to recompute its attribute sets from generated tables and a
 * generated save. SetUpTables writes both into static storage, so it has to run before any
 * AttClass call. The list of sets is created once outside the loop, and the loop times only the
 * reset of those sets. Afterwards the AttClass statics and the save are released, while the tables
 * stay filled until the next setup replaces them.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "combat/AttClass.h"
#include "combat/HeroAttInfo.h"
#include "combat/WeaponAttInfo.h"
#include "data/DataTables.h"
#include "data/HeroBuffData.h"
#include "data/HeroData.h"
#include "data/HeroSkillData.h"
#include "data/TurretData.h"
#include "data/WeaponData.h"
#include "data/WeaponGroupData.h"
#include "profile/PlayerDataSave.h"

namespace {

// What a battle start rebuilds: the hero layer for six deck heroes with six skills each (per-weapon
// adds over every weapon and turret, conditions over the deck, scalars, buffs), then the three deck
// sets from rank and four skills each, over tables the size of the shipped ones.
void SetUpTables() {
    DataTables::RankInfoTable.emplace();
    DataTables::WeaponSkillTable.emplace();
    DataTables::WeaponGroupTable.emplace();
    DataTables::WeaponTable.emplace();
    DataTables::HeroTable.emplace();
    DataTables::HeroSkillTable.emplace();
    DataTables::HeroBuffTable.emplace();
    auto rank = std::make_shared<RankInfoData>();
    rank->m_WeaponCard_Add = 25;
    (*DataTables::RankInfoTable)[3] = rank;
    auto group = std::make_shared<WeaponGroupData>();
    group->WeaponIDList = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    (*DataTables::WeaponGroupTable)[1] = group;

    // The save must exist before the loops below, which store weapon and hero records in it.
    PlayerDataSave::Save = std::make_unique<PlayerDataSave::SaveData>();
    PlayerDataSave::Save->deckInfos.resize(1);
    auto& deck = PlayerDataSave::Save->deckInfos[0];
    deck.Deck_WeaponIds = {1, 2, 3};
    deck.Deck_HeroIds = {1, 2, 3, 4, 5, 6};

    // Entries are appended to this list, so without the clear a second setup would leave 120 ids
    // instead of 60.
    WeaponData::WeaponIDs.clear();
    for (int id = 1; id <= 60; ++id) {
        auto row = std::make_shared<WeaponData>();
        row->m_ID = id;
        row->m_AmmoType = 1;
        row->m_DamageLight = 100;
        row->m_Ammo = 120;
        row->m_MagzineCapacity = 10;
        row->m_WeaponType = id % 4;
        (*DataTables::WeaponTable)[id] = row;
        WeaponData::WeaponIDs.push_back(id);
        PlayerDataSave::WeaponInfo rec(id);
        // Rank 3 is the one rank that has a row in RankInfoTable above.
        rec.WeaponRank = 3;
        rec.SkillLevelList = {1, 2, 3, 4};
        PlayerDataSave::Save->WeaponInfos[id] = rec;
        // Skill rows are keyed by weapon and position: weapon 7 owns 7001 to 7004. Each has five
        // equal level entries, enough for the levels 1 to 4 in the record.
        for (int s = 1; s <= 4; ++s) {
            auto skill = std::make_shared<WeaponSkillData>();
            skill->m_TypeValue1 = 17;
            skill->m_TypeValue2 = 1;
            skill->LevelValueList.assign(5, {1, 2, 0});
            (*DataTables::WeaponSkillTable)[id * 1000 + s] = skill;
        }
    }
    for (int id = 10301; id <= 10340; ++id) TurretData::TurretList[id] = {};

    // Skill kinds per position: every weapon and turret, a group with a condition, the deck slot,
    // a scalar, buffs, the all-damage rule.
    const int kinds[6][3] = {{1, 9, 0}, {1, 1, 1}, {1, 2, 10}, {3, 0, 0}, {2, 0, 0}, {9, 0, 3}};
    for (int h = 1; h <= 6; ++h) {
        auto hero = std::make_shared<HeroData>();
        hero->m_Id = h;
        // Six skill ids per hero: hero 3 gets 31 to 34 here, 35 as base skill and 36 as star
        // skill. The loop below stores its rows under the same numbers, h * 10 + p + 1.
        hero->SkillList = {h * 10 + 1, h * 10 + 2, h * 10 + 3, h * 10 + 4};
        hero->m_BaseSkill = h * 10 + 5;
        hero->m_StarSkill = h * 10 + 6;
        (*DataTables::HeroTable)[h] = hero;
        PlayerDataSave::HeroInfo rec(h);
        rec.SkillLevelList = {2, 2, 2, 2};
        rec.StarRank = 3;
        PlayerDataSave::Save->HeroInfos[h] = rec;
        for (int p = 0; p < 6; ++p) {
            auto skill = std::make_shared<HeroSkillData>();
            skill->m_Type = kinds[p][0];
            // Kind 2 stands at position 4 only, so its three values are 74, 84 and 94 with
            // condition 0. They lie within the groups 70 to 99 that get buff rows below.
            skill->m_TypeValue1 = kinds[p][0] == 2 ? 70 + p : kinds[p][1];
            skill->m_TypeValue2 = kinds[p][0] == 2 ? 80 + p : 1;
            skill->m_TypeValue3 = kinds[p][0] == 2 ? 90 + p : 25;
            skill->m_Condition = kinds[p][0] == 2 ? 0 : kinds[p][2];
            skill->m_ConditionValue1 = 1;
            skill->LevelValueList.assign(5, {2, 1, 0});
            (*DataTables::HeroSkillTable)[h * 10 + p + 1] = skill;
        }
    }
    // Thirty groups with five levels make 150 rows, and group 74 at level 2 has the id 7402.
    for (int g = 70; g < 100; ++g)
        for (int L = 1; L <= 5; ++L) {
            auto buff = std::make_shared<HeroBuffData>();
            buff->m_ID = g * 100 + L;
            buff->m_ActiveTime = 5;
            buff->m_Overlapping = 2;
            (*DataTables::HeroBuffTable)[buff->m_ID] = buff;
        }
}

void BM_FullRebuild(benchmark::State& state) {
    SetUpTables();
    AttClass::ResetStatics();
    AttClass::RecreatWeaponAttInfoList();
    for (auto _ : state) {
        AttClass::ResetWeaponAttInfo(false, 0);
        // Reading a field of the third deck set keeps the compiler from dropping the rebuild as
        // unused work.
        benchmark::DoNotOptimize(AttClass::weaponAttInfos[2]->AmmoNow);
    }
    AttClass::ResetStatics();
    PlayerDataSave::Save.reset();
}
BENCHMARK(BM_FullRebuild);

}  // namespace
