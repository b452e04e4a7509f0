#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

// One level of a battle activity; key = activity id x 1000 + level number.
struct BattleActivityInfoData {
    // Activity id -> its levels in file order (the position is the saved level index), repeats too.
    inline static std::map<int, std::vector<std::shared_ptr<BattleActivityInfoData>>> BattleActivityInfoMap;

    int m_ID = 0;
    std::string m_Note;  // never filled
    std::string m_Pic;
    std::string m_RankIcon;
    int m_Name = 0;
    int m_UnlockLevel = 0;
    int m_Cost = 0;
    int m_MapID = 0;
    int m_MapIDFix1 = 0;
    int m_MapIDFix2 = 0;
    int m_MapIDFix3 = 0;
    int m_BattleState = 0;
    int m_FirstLootID = 0;
    int m_NormalLootID = 0;
    int m_LoseLootID = 0;
    int m_QuickLootID1 = 0;
    int m_QuickLootID2 = 0;
    int m_DoubleType = 0;
    int m_OnlyOnce = 0;
    int m_Value1 = 0;
    int m_Value2 = 0;
};
