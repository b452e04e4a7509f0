#pragma once
#include <array>
#include <string>
#include <vector>

// One level of a research line; key = line id x 10000 + level, line id / 100 = page 1 to 3.
struct TechData {
    static constexpr int PageCount = 3;
    // Line ids of pages 1, 2 and 3, each in order of first appearance.
    inline static std::array<std::vector<int>, PageCount> GroupIDLists;

    int m_Id = 0;
    std::string m_Note;  // never filled
    int m_GroupID = 0;
    int m_LevelIndex = 0;
    int m_Name = 0;
    int m_Desc = 0;
    std::string m_Icon;
    int m_AttType1 = 0;
    double m_Value1 = 0;
    int m_AttType2 = 0;
    double m_Value2 = 0;
    int m_AttType3 = 0;
    double m_Value3 = 0;
    int m_UnlockLevel = 0;
    int m_UnlockBattleStage = 0;
    int m_UnlockTechLevel = 0;
    int m_CostType = 0;
    int m_CostNum = 0;
    int m_StudyTime = 0;
    int m_Diamond300 = 0;
    int m_ADCutTime = 0;
    int m_ADTimesMax = 0;
    int m_ADCD = 0;
};
