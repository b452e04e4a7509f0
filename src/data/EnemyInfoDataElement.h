/*
 * Plain record that EnemyInfoData_Stage keeps by value, so copying a stage also copies its spawns
 * and their m_Buffs lists.
 */
#pragma once
#include <vector>

// One scheduled spawn of a wave-script stage.
struct EnemyInfoDataElement {
    int m_EnemyGroupID = 0;
    int m_PosType = 0;
    int m_PosValue1 = 0;
    int m_PosValue2 = 0;
    float m_AppearanceTimeRandMin = 0;
    float m_AppearanceTimeRandMax = 0;
    int m_ScalePercent = 0;
    int m_HpPercent = 0;
    int m_AttackPercent = 0;
    std::vector<int> m_Buffs;
    int m_EnemyInfoAttackRange = 0;
    int m_LootID = 0;
};
