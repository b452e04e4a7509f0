#pragma once

// The weapon detail screen. Only the statics the screen layer sets before opening it exist so
// far; the screen itself comes with the meta-game screens.
class WeaponInfo {
public:
    inline static int NowWeaponID = 0;
    inline static bool ShowArrow = false;  // the arrows to the neighbouring entries
    static void ResetStatics() {
        NowWeaponID = 0;
        ShowArrow = false;
    }
};
