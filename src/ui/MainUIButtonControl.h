#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/resource/Reflect.h"
#include "engine/routine/Routine.h"

// The main menu's unlock and red-point driver. It dims the tabs the idle map has not reached,
// announces a tab that opened since it last looked (the unlock popup, whose icon then flies onto
// the tab) and refreshes one tab's red point every 0.2 s and the deck button every second.
class MainUIButtonControl : public engine::Behaviour {
    ENGINE_REFLECTABLE(MainUIButtonControl);

public:
    inline static MainUIButtonControl* Active = nullptr;  // set just before its first frame
    static void ResetStatics() { Active = nullptr; }

    static constexpr float kLockedAlpha = 0.15f;

    std::vector<engine::Handle<engine::Object>> MaimButtonGroup;          // tab buttons in tab order
    std::vector<engine::Handle<engine::Object>> MaimButtonRedPointGroup;  // one red point per tab
    std::vector<int> MaimButtonOpenLevelGroup;  // per tab, the idle map id from which it is open
    engine::Handle<engine::Object> ChangeHeroButton;
    engine::Handle<engine::Object> ChangeHeroButtonRedPoint;
    bool Finish = false;  // the opening check has run since the last activation or re-arm
    float CheckTimeMax = 1;
    float CheckTime = 0;
    float CheckGroupTimeMax = 0.2f;
    float CheckGroupTime = 0.2f;  // starts full: the first tab check runs on the first frame
    int GroupIndex = 0;           // the tab whose red point was refreshed last
    // The idle map the bar last showed as unlocked; 0 until taken. Kept in memory only, so tabs
    // that opened before a restart are not announced.
    int NowIdleID = 0;

    // Runs the opening check again on the next frame (after the idle map moved on).
    void CheckButtonOpen();
    void CheckGroupButton(bool ShakeFlag);
    // The opening check while a start talk runs: only the locked tabs are dimmed.
    void CheckGroupButtonWhenTalk();
    // The flying icon landed: the bar catches up and the new tab shakes and lights up.
    void PlayUnlockAnimation();
    void CheckGroupButtonRedPoint(int k);
    void CheckChangeHeroButton();

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine DelayShowUnlockUI();
    void DimLocked(int i);
    void ShowDeckButtonByRecords();
};
