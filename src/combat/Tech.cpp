/*
 * Rebuilds the research effects from scratch: the map is zeroed, then the current level row of
 * each started research group feeds up to three type and value pairs through CheckTechAttType.
 * That function both sums the value and triggers the unlocks tied to certain types. The map and
 * unlock flags are recomputed each time, but opened hero slots live in the player's profile and
 * last beyond a rebuild only as profile data.
 */
#include "combat/Tech.h"

#include <algorithm>

#include "data/DataTables.h"
#include "profile/DataManager.h"
#include "profile/PlayerDataSave.h"

namespace {

// The three ranges hold 13 + 15 + 17 = 45 values and must match AttCount, the enum and IsAtt; a
// new member needs all of them changed.
constexpr std::array<Tech::AttEnum, Tech::AttCount> MakeAll() {
    std::array<Tech::AttEnum, Tech::AttCount> all{};
    size_t n = 0;
    for (int v = 101; v <= 113; ++v) all[n++] = Tech::AttEnum(v);
    for (int v = 201; v <= 215; ++v) all[n++] = Tech::AttEnum(v);
    for (int v = 301; v <= 317; ++v) all[n++] = Tech::AttEnum(v);
    return all;
}
constexpr auto kAll = MakeAll();

// Hero slot index 3, 4 or 5 of every deck: locked (-1) becomes empty (0); a hero stays.
void OpenSupportPos(size_t index) {
    if (!PlayerDataSave::Save) return;
    for (auto& deck : PlayerDataSave::Save->deckInfos)
        if (deck.Deck_HeroIds[index] == -1) deck.Deck_HeroIds[index] = 0;
}

}  // namespace

const std::array<Tech::AttEnum, Tech::AttCount>& Tech::AllAtts() {
    return kAll;
}

bool Tech::IsAtt(int AType) {
    return (AType >= 101 && AType <= 113) || (AType >= 201 && AType <= 215) || (AType >= 301 && AType <= 317);
}

void Tech::ResetTechAttMap() {
    TechAttMap.clear();
    TechSkillUnlock = {false, false, false};
    // Zeroing each key lets the later additions start from 0 and makes a repeated rebuild give the
    // same sums instead of doubling them.
    for (AttEnum a : kAll) TechAttMap[a] = 0.0;
}

void Tech::CheckTechAttType(int AType, double AValue) {
    if (AType <= 0 || !IsAtt(AType)) return;
    TechAttMap[AttEnum(AType)] += AValue;
    // A zero or negative value still goes into the sum but unlocks nothing.
    if (AValue <= 0) return;
    switch (AttEnum(AType)) {
        case AttEnum::SupportPosOpenFlag1:
            OpenSupportPos(3);
            break;
        case AttEnum::SupportPosOpenFlag2:
            OpenSupportPos(4);
            break;
        case AttEnum::SupportPosOpenFlag3:
            OpenSupportPos(5);
            break;
        case AttEnum::RepairSkillContinuValue:
            TechSkillUnlock[0] = true;
            break;
        case AttEnum::BombSkillDamageValue:
            TechSkillUnlock[1] = true;
            break;
        case AttEnum::AutoWeaponSkillDamageValue:
            TechSkillUnlock[2] = true;
            break;
        default:
            break;
    }
}

void Tech::CreatTechAttMap(bool needSave) {
    ResetTechAttMap();
    for (const auto& list : TechData::GroupIDLists) {
        for (int groupId : list) {
            // Never researched reads as -1, not started as 0: neither has a row.
            const int level = DataManager::GetTechGroupLevel(groupId);
            if (level <= 0) continue;
            // Group 12 at level 3 reads row 120003. Only that row is added, not the rows of levels
            // 1 and 2.
            const TechData* row = DataTables::GetTechData(groupId * 10000 + level);
            if (!row) continue;
            CheckTechAttType(row->m_AttType1, row->m_Value1);
            CheckTechAttType(row->m_AttType2, row->m_Value2);
            CheckTechAttType(row->m_AttType3, row->m_Value3);
        }
    }
    // Without this write, slots opened above stay changed in memory until some later save.
    if (needSave) PlayerDataSave::SavePlayerData();
}

double Tech::Get(AttEnum type) {
    auto it = TechAttMap.find(type);
    return it == TechAttMap.end() ? 0.0 : it->second;
}
