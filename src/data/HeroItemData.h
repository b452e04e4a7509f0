#pragma once
#include <string>
#include <vector>

#include "data/HeroItemAddAtt.h"

// A piece of hero equipment; key = owner hero id x 100 + slot (1 attack, 2 automatic-gun attack,
// 3 hit points, 4 gold drop).
struct HeroItemData {
    static constexpr int StepCount = 12;

    int m_Id = 0;
    int m_Name = 0;
    std::string m_IconName;
    int m_Quality = 0;
    int m_UserID = 0;
    int m_Type = 0;
    std::vector<HeroItemAddAtt> AddAttList;  // level steps 1 to 12
};
