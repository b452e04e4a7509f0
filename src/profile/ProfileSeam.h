#pragma once
#include <functional>

struct IdleMapData;

// Where profile operations reach the screens and the battle above them. The higher side fills a
// hook while its object exists (the resource bar, the chest button) or at start-up (the battle's
// idle map); an unset hook draws nothing and reads nothing.
class ProfileSeam {
public:
    // ResourceUI.ShowGold, ShowGem, ShowGemRed: redraw one balance of the resource bar.
    inline static std::function<void()> ShowGold;
    inline static std::function<void()> ShowGem;
    inline static std::function<void()> ShowGemRed;
    // ChestButton.Active.Refresh(): redraw the chest button from the chest list.
    inline static std::function<void()> RefreshChestButton;
    // BattleManager.idleMapDataNow: the idle map the battle runs, or none.
    inline static std::function<const IdleMapData*()> IdleMapDataNow;

    static void Call(const std::function<void()>& hook) {
        if (hook) hook();
    }
    static const IdleMapData* CurrentIdleMap() { return IdleMapDataNow ? IdleMapDataNow() : nullptr; }
    // Back to no hooks (tests).
    static void Reset() {
        ShowGold = nullptr;
        ShowGem = nullptr;
        ShowGemRed = nullptr;
        RefreshChestButton = nullptr;
        IdleMapDataNow = nullptr;
    }
};
