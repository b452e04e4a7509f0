#pragma once
#include <array>
#include <string>
#include <vector>

// A skill of a weapon or turret; key = owner id x 1000 + slot (from 1).
struct WeaponSkillData {
    int m_Id = 0;
    std::string m_Note;  // never filled
    int m_Name = 0;
    int m_Desc = 0;
    std::string m_IconName;
    int m_Cost = 0;
    int m_Type = 0;  // 0: each level adds its values to the attributes named below
    int m_TypeValue1 = 0;
    int m_TypeValue2 = 0;
    int m_TypeValue3 = 0;
    std::vector<std::array<float, 3>> LevelValueList;  // level L uses entry L - 1; always five entries
    int m_LevelMax = 0;
};
