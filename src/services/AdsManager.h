#pragma once

// The rewarded-ad service, as a local stand-in: there is no ad provider, so a requested ad ends at
// once with the outcome `StandInOutcome` names (paid unless a test or a run says otherwise). A
// watched chest ad stores its time in the profile, which opens the free window; inside that window
// a chest-ad request pays at once without an ad and keeps the time. A paid ad's reward goes to the
// screen that asked, through GetRewardImmediatly.
class AdsManager {
public:
    enum class AdsType : int { None = -1, BoxDouble = 0, RefreshBattleSkill = 8, GetAllBattleSkill = 9 };
    // How the stand-in's ads end: watched to the reward, refused by the service (toast 1000067) or
    // failed to load (toast 1000043). A refused or failed ad pays nothing.
    enum class Outcome { Pay, Refuse, Fail };
    inline static Outcome StandInOutcome = Outcome::Pay;
    // The request waiting for its reward; None between requests.
    inline static AdsType nowAdsType = AdsType::None;
    static void ResetStatics() {
        StandInOutcome = Outcome::Pay;
        nowAdsType = AdsType::None;
    }

    static constexpr int kRefusedMsg = 1000067;
    static constexpr int kFailedMsg = 1000043;

    // Answers true when the reward was paid. A request while another waits is dropped.
    static bool PlayAds(AdsType adsType, bool CheckFlag);
    // Pays the waiting request's reward to the screen that asked, when that screen is there.
    static void GetRewardImmediatly();
};
