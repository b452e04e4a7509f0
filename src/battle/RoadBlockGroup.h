#pragma once

// The barricade's shared hit-point pool. The segments, lanes and guns arrive with the battle
// field; the pool is what the hero buffs read and heal.
class RoadBlockGroup {
public:
    inline static double RoadBlockHpMax = 100;
    inline static double RoadBlockHp = 100;  // always within [0, RoadBlockHpMax]

    // Nothing once the pool is empty: a destroyed barricade is not healed back.
    static void ChangeRoadBlockHp(double k);
};
