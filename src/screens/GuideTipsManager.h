#pragma once

// The tips shown to a stuck player. The tip screens come with the screens; the weapons ask for the
// ammunition tip through this call, which counts the requests until then.
class GuideTipsManager {
public:
    inline static int AmmoTipsRequests = 0;
    static void TryToShowAmmoTips() { ++AmmoTipsRequests; }
};
