#pragma once
#include <functional>

// Where the start-up driver reaches the screens and the battle, which live above the profile.
// `InstallModelHooks` (`src/screens/ModelHooks.h`) fills these at start-up, all but the last two;
// an unset hook is skipped (or answers as stated).
struct StartupSeam {
    // The main menu's chest button has registered itself: the main screen is up. Unset: true.
    inline static std::function<bool()> MainScreenUp;
    // The black cover is fully black or not needed. Unset: true.
    inline static std::function<bool()> BlackFlag;
    // Hides the black cover 1 s (scaled) later.
    inline static std::function<void()> HideBlackCoverLater;
    // Refreshes the currency bar and the chest button after the profile load.
    inline static std::function<void()> RefreshMainScreen;
    // Rebuilds the research attribute map.
    inline static std::function<void(bool needSave)> CreatTechAttMap;
    // The offline reward popup's check (it opens only when minutes are waiting).
    inline static std::function<void()> OfflinePopupInit;
    // Shows toast MsgID with the given sound ("" for none).
    inline static std::function<void(int MsgID, const char* sound)> ShowNormalMsg;
    // The idle map id from which the daily achievements run; unset: never.
    inline static std::function<int()> FirstMainButtonOpenLevel;
    inline static std::function<void()> TryToCreatNewDailyAchievment;

    static void ResetStatics() {
        MainScreenUp = nullptr;
        BlackFlag = nullptr;
        HideBlackCoverLater = nullptr;
        RefreshMainScreen = nullptr;
        CreatTechAttMap = nullptr;
        OfflinePopupInit = nullptr;
        ShowNormalMsg = nullptr;
        FirstMainButtonOpenLevel = nullptr;
        TryToCreatNewDailyAchievment = nullptr;
    }
};
