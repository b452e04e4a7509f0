#pragma once
#include <string>

// One team level and its four rewards (a loot type and its value each).
struct TeamLevelData {
    int m_Id = 0;
    std::string m_Note;  // never filled
    int m_Award1Type = 0;
    int m_Award1Value = 0;
    int m_Award2Type = 0;
    int m_Award2Value = 0;
    int m_Award3Type = 0;
    int m_Award3Value = 0;
    int m_Award4Type = 0;
    int m_Award4Value = 0;
};
