#pragma once

// The hero equipment popup's slot multiplier: the team totals read it for every hero and slot. No
// popup is shown.
class EquipTips {
public:
    // The multiplier equipment piece id (hero id x 100 + slot 1..4) gives its hero when the slot
    // holds n accumulated points at level L; 1 for an empty slot or unknown piece or owner.
    static double CountValue(int id, int n, int L);
};
