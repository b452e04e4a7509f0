#pragma once
#include <vector>

#include "data/LootElement.h"

// A loot table.
struct LootRandomData {
    static constexpr int ElementCount = 10;

    int m_Id = 0;
    int m_Note = 0;       // never filled
    int m_GroupType = 0;  // 0: each element on its own chance; 1: one element by weight
    std::vector<LootElement> lootElements;
};
