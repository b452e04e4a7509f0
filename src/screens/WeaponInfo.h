#pragma once

// The weapon detail screen's statics, which the screen layer sets before opening it; there is no
// screen object.
class WeaponInfo {
public:
    inline static int NowWeaponID = 0;
    inline static bool ShowArrow = false;  // the arrows to the neighbouring entries
    static void ResetStatics() {
        NowWeaponID = 0;
        ShowArrow = false;
    }
};
