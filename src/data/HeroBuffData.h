/*
 * Holds one buff row as plain data, with no checks of its own; under the key rule below, key 1203
 * is group 12 at level 3. Numbers start at 0 and strings empty, so a default-constructed row has
 * defined contents.
 */
#pragma once
#include <string>

// One level of a hero skill buff; key = buff group x 100 + level.
struct HeroBuffData {
    int m_ID = 0;
    std::string m_Note;  // never filled
    std::string m_IsShow;
    int m_ActiveType = 0;
    int m_ActiveValue1 = 0;
    int m_ActiveValue2 = 0;
    int m_ActiveValue3 = 0;
    int m_ActiveValue4 = 0;
    int m_ActiveValue5 = 0;
    float m_ActiveTime = 0;
    int m_Overlapping = 0;
    float m_UpdateTime = 0;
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
    int m_CheckType = 0;
};
