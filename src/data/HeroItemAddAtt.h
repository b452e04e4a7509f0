#pragma once

// One level step of a piece of hero equipment.
struct HeroItemAddAtt {
    int Num = 0;
    double GoldCost = 0;
    int Type = 0;  // 1: the step carries AttValue
    double AttValue = 0;
};
