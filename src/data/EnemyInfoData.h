#pragma once
#include <map>
#include <memory>
#include <string>

#include "data/EnemyInfoData_Stage.h"

// A wave script: stages by number, 1 to N. Random variants share the stages of the scripts they
// draw from.
struct EnemyInfoData {
    int m_ID = 0;
    std::string m_Note;  // never filled
    std::map<int, std::shared_ptr<EnemyInfoData_Stage>> enemyInfoData_Stages;
};
