#pragma once

// The rewarded-ad service, as a local stand-in: there is no ad provider, so a requested ad counts
// as watched at once. A watched chest ad stores its time in the profile, which opens the free
// window; inside that window a chest-ad request pays at once without an ad and keeps the time.
class AdsManager {
public:
    enum class AdsType : int { BoxDouble = 0 };

    // Answers true when the reward was paid.
    static bool PlayAds(AdsType adsType, bool CheckFlag);
};
