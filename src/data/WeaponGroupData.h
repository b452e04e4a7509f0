#pragma once
#include <vector>

// A named set of weapon ids that game rules test against.
struct WeaponGroupData {
    static constexpr int ListLength = 20;

    int m_Id = 0;
    int m_Type = 0;                 // 0: the list names the members; 1: it names the non-members
    std::vector<int> WeaponIDList;  // all 20 cells, 0 where a cell holds no weapon
};
