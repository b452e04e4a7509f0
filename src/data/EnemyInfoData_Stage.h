#pragma once
#include <string>
#include <vector>

#include "data/EnemyInfoDataElement.h"

// One stage of a wave script: its header values and its spawns in row order.
struct EnemyInfoData_Stage {
    int m_StartType = 0;
    std::string m_MapPrefab;
    std::string m_ObstaclePrefab;
    int m_EnemyLevel = 0;
    int m_LootID = 0;
    int m_TimeLimit = 0;
    int m_HpPercent = 0;
    int m_AttackPercent = 0;
    std::vector<EnemyInfoDataElement> enemyInfoDataElements;
};
