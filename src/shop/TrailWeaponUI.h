#pragma once

// The trial-weapon offer's check after the idle map moved on. The offer's own popup (its card and
// the ad button) is not built: the check opens the screen layer's empty object.
class TrailWeaponUI {
public:
    inline static int NowIdleID = 0;  // the idle map seen at the last check; 0 before the first
    inline static int WeaponID = 0;   // the weapon the offer was opened for last
    static void ResetStatics() {
        NowIdleID = 0;
        WeaponID = 0;
    }

    // When the idle map id grew since the last call and the map left behind has a trial weapon,
    // opens the offer for it; then remembers the current idle map id.
    static void CheckShowUI();
};
