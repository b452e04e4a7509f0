#pragma once
#include <array>
#include <string>
#include <vector>

// A hero skill with five levels of three values; learnable skills have key mod 100 = slot 1 to 4.
struct HeroSkillData {
    int m_Id = 0;
    std::string m_Note;  // never filled
    int m_Name = 0;
    int m_Desc = 0;
    std::string m_IconName;
    int m_Cost = 0;
    int m_Limit = 0;
    int m_Type = 0;
    int m_TypeValue1 = 0;
    int m_TypeValue2 = 0;
    int m_TypeValue3 = 0;
    int m_Condition = 0;
    int m_ConditionValue1 = 0;
    int m_ConditionValue2 = 0;
    int m_ConditionValue3 = 0;
    std::vector<std::array<float, 3>> LevelValueList;  // level L uses entry L - 1; always five entries
};
