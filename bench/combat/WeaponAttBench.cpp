/*
 * Measures the reset of one hero bonus block and three weapon sets, without going through
 * AttClass. The setup fills the static tables and the save, then points two WeaponAttInfo statics
 * at local objects that the loop resets over and over. Those pointers must be cleared before the
 * function returns.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "combat/HeroAttInfo.h"
#include "combat/WeaponAttInfo.h"
#include "data/DataTables.h"
#include "data/TurretData.h"
#include "data/WeaponData.h"
#include "profile/PlayerDataSave.h"

namespace {

// The weapon half of a battle-start rebuild: the hero bonus block zeroed over a full table of
// weapon ids, then the three deck sets rebuilt from rank, research and four skills each.
void BM_DeckRebuild(benchmark::State& state) {
    DataTables::RankInfoTable.emplace();
    DataTables::WeaponSkillTable.emplace();
    DataTables::WeaponGroupTable.emplace();
    auto rank = std::make_shared<RankInfoData>();
    rank->m_WeaponCard_Add = 25;
    (*DataTables::RankInfoTable)[3] = rank;
    WeaponData::WeaponIDs.clear();
    for (int id = 1; id <= 60; ++id) WeaponData::WeaponIDs.push_back(id);
    for (int id = 10301; id <= 10340; ++id) TurretData::TurretList[id] = {};
    PlayerDataSave::Save = std::make_unique<PlayerDataSave::SaveData>();
    // Sized once and never grown, because the loop hands out the addresses of these rows and a
    // reallocation would leave them dangling.
    std::vector<WeaponData> rows(3);
    for (int w = 0; w < 3; ++w) {
        WeaponData& row = rows[size_t(w)];
        row.m_ID = w + 1;
        row.m_AmmoType = 1;
        row.m_DamageLight = 100;
        row.m_Ammo = 120;
        row.m_MagzineCapacity = 10;
        PlayerDataSave::WeaponInfo rec(row.m_ID);
        rec.WeaponRank = 3;
        rec.SkillLevelList = {1, 2, 3, 4};
        PlayerDataSave::Save->WeaponInfos[row.m_ID] = rec;
        for (int s = 1; s <= 4; ++s) {
            auto skill = std::make_shared<WeaponSkillData>();
            skill->m_TypeValue1 = 17;
            skill->m_TypeValue2 = 1;
            skill->LevelValueList.assign(5, {1, 2, 0});
            (*DataTables::WeaponSkillTable)[row.m_ID * 1000 + s] = skill;
        }
    }
    std::vector<std::shared_ptr<WeaponAttInfo>> sets;
    for (int i = 0; i < 3; ++i) sets.push_back(std::make_shared<WeaponAttInfo>());
    HeroAttInfo block;
    // Both statics must be set before the first Reset; they borrow the locals and own nothing.
    WeaponAttInfo::DeckSets = &sets;
    WeaponAttInfo::HeroBlock = &block;
    for (auto _ : state) {
        block.Reset();
        for (size_t i = 0; i < 3; ++i) sets[i]->Reset(&rows[i], 1, false);
        benchmark::DoNotOptimize(sets[2]->AmmoNow);
    }
    // sets and block die with this function, so the statics are nulled to keep later code from
    // following dead pointers.
    WeaponAttInfo::DeckSets = nullptr;
    WeaponAttInfo::HeroBlock = nullptr;
    PlayerDataSave::Save.reset();
}
BENCHMARK(BM_DeckRebuild);

}  // namespace
