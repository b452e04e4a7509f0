#pragma once
#include <vector>

// The preset of one weapon slot of a trial deck.
struct WeaponDefault_Map {
    WeaponDefault_Map(int id, int skill1, int skill2, int skill3, int skill4, int ammo, int rank)
        : WeaponID(id), SkillList{skill1, skill2, skill3, skill4}, WeaponAmmo(ammo), WeaponRank(rank) {}

    int WeaponID = 0;
    std::vector<int> SkillList;  // levels of skill slots 1 to 4
    int WeaponAmmo = -1;
    int WeaponRank = 1;
};
