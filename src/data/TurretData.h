#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

// One level of a turret; key = turret id x 100 + level (from 1).
struct TurretData {
    // Turret id -> its rows in file order, so [level - 1] is that level's row. Filled before the
    // repeated-key test, so a repeated row is in its list twice.
    inline static std::map<int, std::vector<std::shared_ptr<TurretData>>> TurretList;

    int m_Id = 0;
    std::string m_Note;  // never filled
    int m_Desc = 0;
    int m_NeedGold = 0;
    int m_AttackAdd = 0;
    int m_AttackRangeType = 0;
    int m_AttackRange = 0;
    int m_ReclaimGold = 0;
};
