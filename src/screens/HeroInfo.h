#pragma once

// The hero detail screen's statics, which the screen layer sets before opening it; there is no
// screen object.
class HeroInfo {
public:
    inline static int NowHeroID = 0;
    inline static bool ShowArrow = false;  // the arrows to the neighbouring entries
    static void ResetStatics() {
        NowHeroID = 0;
        ShowArrow = false;
    }
};
