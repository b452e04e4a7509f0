#pragma once

// The turret detail screen. Only the statics the screen layer sets before opening it exist so
// far; the screen itself comes with the meta-game screens.
class TurretInfo {
public:
    inline static int NowTurretID = 0;
    inline static bool ShowArrow = false;  // the arrows to the neighbouring entries
    static void ResetStatics() {
        NowTurretID = 0;
        ShowArrow = false;
    }
};
