#pragma once
#include <string>
#include <vector>

// An idle map of the main screen.
struct IdleMapData {
    int m_IdleMapID = 0;
    std::string m_Note;  // never filled
    int m_MapID = 0;     // boss battle; <= 0: won without one
    std::string m_MapPrefab;
    std::string m_ObstaclePrefab;
    int m_EnemyLevel = 0;
    std::vector<int> m_EnemyGroup;   // three enemy kind ids
    std::vector<int> m_EnemyChance;  // weights for m_EnemyGroup
    std::vector<int> m_EnemyLine;    // spawn columns
    int m_EnemyRandomNum = 0;
    std::vector<int> m_EnemyDefaltList;      // three enemy kind ids placed at the start
    std::vector<int> m_EnemyDefaltAreaList;  // their areas, same positions
    int m_KillNumMax = 0;
    int m_NumMax = 0;
    int m_LootID = 0;
    int m_StartLootID = 0;
    int m_HpPercent = 0;
    int m_AllAttFix = 0;
    int m_GoldDropFix = 0;
    int m_TrialWeaponID = 0;
    int m_ButtonType = 0;
    int m_BoxFlag = 0;
    int m_StartTalkID = 0;
    int m_ClickTalkID = 0;
};
