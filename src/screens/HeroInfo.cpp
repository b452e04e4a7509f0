/*
 * Works out a hero's star price and equipment condition from the rank table.
 */
#include "screens/HeroInfo.h"

#include <algorithm>

#include "data/DataTables.h"
#include "data/RankInfoData.h"
#include "profile/ProfileSeam.h"

double HeroInfo::GetStarUpgradeNeed(int StarRank, int Quality) {
    const RankInfoData* row = DataTables::GetRankInfoData(StarRank);
    if (!row || Quality < 0 || size_t(Quality) >= row->StarGoldList_Hero.size()) return -1;
    const float r = float(ProfileSeam::Tech(ProfileSeam::TechAtt::ReduceHeroUpgradeGoldPercent));
    // With r = 30 the factor is 0.7; from r = 50 on it stays 0.5, so a price of 1000 never falls
    // below 500.
    const float factor = std::max((100.0f - r) / 100.0f, 0.5f);
    return row->StarGoldList_Hero[size_t(Quality)] * double(factor);
}

bool HeroInfo::GetStarUpgradeEquipLimit(const PlayerDataSave::HeroInfo& info) {
    const RankInfoData* row = DataTables::GetRankInfoData(info.StarRank + 1);
    if (!row) return false;
    // An empty level list passes, because all_of is true over no elements.
    return std::all_of(info.ItemLevelList.begin(), info.ItemLevelList.end(),
                       [&](int level) { return level >= row->m_HeroStar_EquipLimit; });
}
