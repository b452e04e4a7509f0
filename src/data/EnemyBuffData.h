/*
 * Plain data without methods; numbers start at zero and strings empty, so a new record has defined
 * values before it is filled.
 */
#pragma once
#include <string>

// One level of an enemy buff; id = group x 100 + level.
struct EnemyBuffData {
    // Id 100101 is group 1001 (100101 / 100), level 1 (100101 % 100).
    int m_ID = 0;
    std::string m_Note;  // never filled
    std::string m_Icon;
    int m_IsShow = 0;
    float m_LifeTime = 0;
    float m_ActiveTime = 0;
    int m_Overlapping = 0;
    int m_Harmful = 0;
    int m_Type = 0;
    float m_Value1 = 0;
    float m_Value2 = 0;
    float m_Value3 = 0;
    float m_Value4 = 0;
    float m_Value5 = 0;
    float m_Value6 = 0;
    float m_Value7 = 0;
    float m_Value8 = 0;
    float m_Value9 = 0;
    std::string m_LoopEffectPath;
    std::string m_ActiveEffectPath;
    std::string m_StartEffectPath;
    int m_RemoveCondition = 0;
};
