#pragma once

// The one-shot battle tips as the battle asks for them; the tips screen comes with the tutorial.
// Until then each request is counted.
class GuideTipsManager {
public:
    inline static int ReduceDisintShieldTipsRequests = 0;
    inline static int BuildTurretTipsRequests = 0;

    static void TryToShowReduceDisintShieldTips() { ++ReduceDisintShieldTipsRequests; }
    static void TryToShowBuildTurretTips() { ++BuildTurretTipsRequests; }
};
