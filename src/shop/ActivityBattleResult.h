#pragma once
#include <array>

// The event battle's result tallies as pickups add to them; no result screen shows them.
class ActivityBattleResult {
public:
    inline static double Gold = 0;
    inline static int Diamond = 0;
    inline static int DiamondRed = 0;
    inline static std::array<int, 3> TechPoint{};
    static void ResetStatics() {
        Gold = 0;
        Diamond = 0;
        DiamondRed = 0;
        TechPoint = {};
    }
};
