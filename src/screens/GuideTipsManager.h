#pragma once

// The tips shown to a stuck player. No tip screen is shown: each request is counted.
class GuideTipsManager {
public:
    inline static int AmmoTipsRequests = 0;
    inline static int ReduceDisintShieldTipsRequests = 0;
    inline static int BuildTurretTipsRequests = 0;

    static void TryToShowAmmoTips() { ++AmmoTipsRequests; }
    static void TryToShowReduceDisintShieldTips() { ++ReduceDisintShieldTipsRequests; }
    static void TryToShowBuildTurretTips() { ++BuildTurretTipsRequests; }
};
