#pragma once
#include <map>
#include <string>
#include <vector>

// One page of a battle tip.
struct BattleTipsData {
    inline static std::map<int, std::vector<int>> BattleTipsMap;  // group id -> page ids in file order

    int m_ID = 0;
    std::string m_Note;  // never filled
    int m_GroupID = 0;
    std::string m_Pic;
    int m_TargetDesc = 0;     // 0: no aim line
    std::vector<int> m_Tips;  // up to four text ids; 0 hides that line
};
