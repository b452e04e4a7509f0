#pragma once
#include <string>

// A chest and the two loot tables its opening rolls.
struct ChestData {
    int m_Id = 0;
    std::string m_Note;  // never filled
    int m_Name = 0;
    std::string m_Icon;
    int m_BaseLootGroupID = 0;
    int m_AdditionnalLootGroupID = 0;
};
