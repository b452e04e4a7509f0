#pragma once

// The turret detail screen's statics, which the screen layer sets before opening it; there is no
// screen object.
class TurretInfo {
public:
    inline static int NowTurretID = 0;
    inline static bool ShowArrow = false;  // the arrows to the neighbouring entries
    static void ResetStatics() {
        NowTurretID = 0;
        ShowArrow = false;
    }
};
