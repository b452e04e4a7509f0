#pragma once
#include <vector>

// The preset of one hero slot of a trial deck.
struct HeroDefault_Map {
    HeroDefault_Map(int id, int skill1, int skill2, int skill3, int skill4)
        : HeroID(id), SkillList{skill1, skill2, skill3, skill4} {}

    int HeroID = 0;
    std::vector<int> SkillList;  // levels of the four learnable skills
};
