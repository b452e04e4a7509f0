#pragma once
#include <vector>

// What it takes to reach rank R and what R gives; shared by heroes, stars, weapons and turrets.
struct RankInfoData {
    int m_Rank = 0;
    std::vector<int> CardNumList_Hero;    // by rarity 0 to 3
    std::vector<int> CardNumList_Weapon;  // by rarity 0 to 3
    int m_HeroCard_Add = 0;
    int m_WeaponCard_Add = 0;
    std::vector<double> StarGoldList_Hero;  // by rarity; a first value <= 0: star rank R unreachable
    int m_HeroStar_EquipLimit = 0;
    int m_HeroStar_AttAdd = 0;
    int m_TurretRank_Add = 0;
    int m_TurretRank_TeamLevel = 0;
    int m_TurretRank_Cost = 0;
};
