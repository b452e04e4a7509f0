#pragma once
#include <string>
#include <vector>

// Enemy kinds to spawn from, with weights.
struct EnemyGroupData {
    static constexpr int PairCount = 10;

    int m_ID = 0;
    std::string m_Note;  // never filled
    int m_Type = 0;      // 0: always the first id; else a weighted pick
    std::vector<int> m_EnemyIdList;
    std::vector<int> m_EnemyIdChanceList;
    int ChanceTotal = 0;
};
