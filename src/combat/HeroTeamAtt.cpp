/*
 * Sums the levels, ranks, stars and equipment of the owned heroes into one shared set of team
 * totals and serves them through small read functions. The recount stores raw sums. Hero block
 * percentages, the fixed automatic-attack amount and a preset's replacement values come in at each
 * read, so changing those needs no recount, while a change to the heroes shows only after the next
 * one.
 */
#include "combat/HeroTeamAtt.h"

#include <algorithm>

#include "combat/HeroAttInfo.h"
#include "combat/TempDeckInfo.h"
#include "combat/WeaponAttInfo.h"
#include "data/DataTables.h"
#include "data/HeroData.h"
#include "profile/PlayerDataSave.h"
#include "screens/EquipTips.h"

namespace {

const BaseAtt& Totals() {
    static const BaseAtt none;
    return HeroTeamAtt::TotalHeroAtt ? *HeroTeamAtt::TotalHeroAtt : none;
}

// Null sends the reader back to the summed totals.
const TotalAttDefault_Map* PresetTotals() {
    if (!WeaponAttInfo::HeroBlock || !WeaponAttInfo::PresetDeck || !WeaponAttInfo::PresetDeck->AttDefaultFlag)
        return nullptr;
    return &WeaponAttInfo::PresetDeck->totalAttDefault_Map;
}

double ItemFactor(int heroId, const PlayerDataSave::HeroInfo& info, size_t slot) {
    // Slots count from 0 here but from 1 in the item id: hero 12, slot 2 gives 1203.
    const int item = heroId * 100 + int(slot) + 1;
    if (!HeroTeamAtt::CountItemValue)
        return EquipTips::CountValue(item, info.ItemNumList[slot], info.ItemLevelList[slot]);
    return HeroTeamAtt::CountItemValue(item, info.ItemNumList[slot], info.ItemLevelList[slot]);
}

}  // namespace

void HeroTeamAtt::RecountHeroBaseAtt() {
    if (!TotalHeroAtt) TotalHeroAtt.emplace();
    BaseAtt& t = *TotalHeroAtt;
    t.ClearAtt();
    if (!PlayerDataSave::Save) return;
    for (int id : HeroData::HeroIDs) {
        const PlayerDataSave::HeroInfo* info = PlayerDataSave::Save->HeroInfos.Find(id);
        if (!info || info->HeroLevel < 1) continue;
        const HeroData* H = DataTables::GetHeroData(id);
        const HeroLevelData* L = DataTables::GetHeroLevelData(std::min(info->HeroLevel, 999));
        // A hero whose rows are missing adds nothing rather than a partial sum.
        if (!H || !L) continue;
        const RankInfoData* rank = DataTables::GetRankInfoData(info->HeroRank);
        // A rank add of 50 gives 1.5; a missing rank row leaves the factor at 1 and keeps the
        // hero.
        const float R = rank ? float(rank->m_HeroCard_Add + 100) / 100.0f : 1.0f;
        float S = 1.0f;
        // Stars count only at a level whose first gold cost is zero or less.
        if (!L->GoldCostList.empty() && L->GoldCostList[0] <= 0 && info->StarRank >= 1) {
            const RankInfoData* star = DataTables::GetRankInfoData(info->StarRank);
            if (star) S = 1.0f + float(star->m_HeroStar_AttAdd) / 100.0f;
        }
        const double I1 = ItemFactor(id, *info, 0), I2 = ItemFactor(id, *info, 1);
        const double I3 = ItemFactor(id, *info, 2), I4 = ItemFactor(id, *info, 3);
        t.Attack += (H->m_BaseAttack + L->m_AttackAdd * H->m_AttackAdd / 100) * R * I1 * S;
        t.AutoAttack += (H->m_BaseAutoAttack + L->m_AutoAttackAdd * H->m_AutoAttackAdd / 100) * R * I2 * S;
        t.Hp += (H->m_BaseHP + L->m_HPAdd * H->m_HPAdd / 100) * R * I3 * S;
        t.OfflineGold += (H->m_BaseOfflineGold + L->m_OfflineGoldAdd * H->m_OfflineGoldAdd / 100) * R;
        // Only the surplus over 1 is summed: factors 1.2 and 1.3 add 0.5, and the reader puts the
        // single base 1 back for 1.5.
        t.DropGoldAdd += I4 - 1;
    }
}

double HeroTeamAtt::TotalHeroAtt_HP() {
    const HeroAttInfo* block = WeaponAttInfo::HeroBlock;
    if (!block) return Totals().Hp;
    if (const auto* preset = PresetTotals()) return preset->HP;
    // A sum of 1000 with RoadBlockHPAdd 20 and CutRoadblockHP 10 gives 1000 x 1.2 x 0.9 = 1080;
    // preset HP skips both percentages.
    return Totals().Hp * (block->RoadBlockHPAdd + 100) / 100 * (100 - block->CutRoadblockHP) / 100;
}

double HeroTeamAtt::TotalHeroAtt_Attack() {
    if (const auto* preset = PresetTotals()) return preset->Attack;
    return Totals().Attack;
}

double HeroTeamAtt::TotalHeroAtt_AutoAttack() {
    if (const auto* preset = PresetTotals()) return preset->AutoAttack;
    // Added on reading, so it is present even with no heroes, and a preset value does not get it.
    return Totals().AutoAttack + 8;
}

double HeroTeamAtt::TotalHeroAtt_OfflineGold() {
    return Totals().OfflineGold;
}

double HeroTeamAtt::TotalHeroAtt_DropGoldAdd() {
    return Totals().DropGoldAdd + 1;
}
