#pragma once

// One reward of a loot table: a loot type (0 = another loot table), its value and its chance.
struct LootElement {
    int Type = 0;
    int ID = 0;
    int Chance = 0;
};
