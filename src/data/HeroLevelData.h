#pragma once
#include <vector>

// One level of the hero growth curve, read as the enemy level curve too.
struct HeroLevelData {
    int m_Level = 0;
    double m_AttackAdd = 0;
    double m_HPAdd = 0;
    double m_AutoAttackAdd = 0;
    double m_OfflineGoldAdd = 0;
    std::vector<double> GoldCostList;  // by rarity 0 to 3; a first value <= 0 marks the top level
    double m_GoldDrop = 0;
    double m_EnemyAttack = 0;
    double m_EnemyHp = 0;
};
