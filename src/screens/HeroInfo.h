#pragma once

// The hero detail screen. Only the statics the screen layer sets before opening it exist so
// far; the screen itself comes with the meta-game screens.
class HeroInfo {
public:
    inline static int NowHeroID = 0;
    inline static bool ShowArrow = false;  // the arrows to the neighbouring entries
    static void ResetStatics() {
        NowHeroID = 0;
        ShowArrow = false;
    }
};
