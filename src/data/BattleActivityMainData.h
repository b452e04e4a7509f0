#pragma once
#include <array>
#include <string>
#include <vector>

// A battle activity: its windows, attempt rules, loot preview and event shop.
struct BattleActivityMainData {
    inline static std::vector<int> BattleActivityMainIDs;  // every row's key in file order, repeats too

    int m_ID = 0;
    std::string m_Note;  // never filled
    int m_Name = 0;
    int m_LootDesc = 0;
    std::string m_Pic;
    int m_UnlockLevel = 0;
    int m_IsReturnTimes = 0;
    int m_Type = 0;
    int m_OpenDelayTime = 0;
    int m_OpenTime = 0;
    int m_OpenTimeCD = 0;
    int m_TimesMax = 0;
    int m_TimsRefresh = 0;
    int m_GetTimesTimer = 0;
    int m_GetTimesCost = 0;
    int m_GetTimesNum = 0;
    int m_ADGetTimesTimer = 0;
    int m_ADGetTimesNum = 0;
    int m_ReSetInfo = 0;
    int m_ShowDeckButton = 0;
    int m_ShowQuickButton = 0;
    int m_RuleDesc = 0;
    int m_StarDesc1 = 0;
    int m_StarDesc2 = 0;
    int m_StarDesc3 = 0;
    std::vector<std::array<int, 3>> m_LootInfo;  // (loot type, value, rank that unlocks the card)
    int m_ShopID = 0;
    int m_ShopRefreshItemID = 0;
    int m_ShopRefreshCost = 0;
    std::string m_SliderName;
};
