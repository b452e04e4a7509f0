#pragma once
#include <map>
#include <string>
#include <vector>

// One level of an achievement line; key = line id x 1000 + level.
struct AchievmentData {
    static constexpr int DailyType = 1;

    inline static std::vector<int> RandomIDList;       // first levels of the daily lines: their ids
    inline static std::vector<int> NormalGroupIDList;  // first levels of the permanent lines: line ids
    inline static std::vector<int> NormalSortList;     // ... and their sort keys, same positions
    inline static std::map<int, int> MaxLevelMap;      // line id -> its highest level

    int m_Id = 0;
    std::string m_Note;  // never filled
    int m_GroupID = 0;
    int m_GroupIndex = 0;
    int m_UnlockIdleID = 0;
    int m_Type = 0;
    int m_NeedType = 0;
    int m_Value1 = 0;
    int m_Value2 = 0;
    int m_Name = 0;
    std::string m_Icon;
    int m_Desc = 0;
    double m_Need = 0;
    int m_Award = 0;
    int m_Index = 0;
};
