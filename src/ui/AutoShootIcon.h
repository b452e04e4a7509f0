#pragma once
#include "engine/core/Behaviour.h"

// The auto-shoot switch of the battle screen. Its timer and button come with the battle screen;
// the hero and the touch input read and restart it through these calls.
class AutoShootIcon : public engine::Behaviour {
public:
    inline static AutoShootIcon* Active = nullptr;
    // True on the frame the icon's timer fired an automatic shot.
    inline static bool AutoShootActive = false;

    bool isOn = false;  // the player switched auto-shoot on
    bool iconShown = false;
    int timerRestarts = 0;
    int inits = 0;

    static bool IsAutoShootActive() { return Active && Active->isOn; }
    static void ResetTime() {
        if (Active) ++Active->timerRestarts;
    }
    void ShowIcon() { iconShown = true; }
    void Init() { ++inits; }

protected:
    void Awake() override { Active = this; }
    void OnDestroy() override {
        if (Active == this) Active = nullptr;
    }
};
