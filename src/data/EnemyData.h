/*
 * Plain data without methods; numbers start at zero, strings empty and m_IsBoss false, so a new
 * record has defined values and is no boss until a row says otherwise.
 */
#pragma once
#include <string>

// One enemy kind.
struct EnemyData {
    int m_ID = 0;
    int m_Name = 0;
    std::string m_Prefab;
    std::string m_AIPrefab;
    std::string m_MovePrefab;
    int m_HpPercent = 0;
    int m_AttackPercent = 0;
    float m_AttackTime = 0;
    int m_Species = 0;
    int m_Type = 0;
    int m_MissRate = 0;
    float m_Speed = 0;
    int m_AttackRange = 0;
    float m_Value1 = 0;
    float m_Value2 = 0;
    float m_Value3 = 0;
    float m_Value4 = 0;
    float m_Value5 = 0;
    float m_Scale = 0;
    float m_EffectScale = 0;
    bool m_IsBoss = false;  // the cell holds the integer 1
    float m_RagdollFix = 0;
    int m_LootFlag = 0;
};
