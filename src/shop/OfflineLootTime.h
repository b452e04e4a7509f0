#pragma once
#include "engine/core/Behaviour.h"

// The offline-loot bonus time as enemy loot reads it, and the icon that tells it on the main
// screen. Nothing starts the timer: no offline popup opens, and no scene places the icon.
class OfflineLootTime : public engine::Behaviour {
public:
    inline static float OfflineTime = 0;              // seconds of bonus left
    inline static OfflineLootTime* Active = nullptr;  // set in Awake, cleared in OnDestroy
    static void ResetStatics() {
        OfflineTime = 0;
        Active = nullptr;
    }

    static bool IsOfflineLootTime() { return OfflineTime > 0; }

    // "Show" while bonus time is left and the menu group is hidden.
    void ShowIcon();
    // "Hide" while bonus time is left.
    void HideIcon();

protected:
    void Awake() override;
    void OnDestroy() override;
};
