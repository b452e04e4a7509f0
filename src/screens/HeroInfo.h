#pragma once
#include "profile/PlayerDataSave.h"

// The hero detail screen's statics, which the screen layer sets before opening it, and the star
// rules the main menu's red points read; there is no screen object.
class HeroInfo {
public:
    inline static int NowHeroID = 0;
    inline static bool ShowArrow = false;  // the arrows to the neighbouring entries
    static void ResetStatics() {
        NowHeroID = 0;
        ShowArrow = false;
    }

    // The gold a star rank costs at that quality, after the research reduction (at most half off);
    // -1 when the rank has no row or no cost at that quality.
    static double GetStarUpgradeNeed(int StarRank, int Quality);
    // Every equipment level of the hero reaches the next star rank's limit; false without that row.
    static bool GetStarUpgradeEquipLimit(const PlayerDataSave::HeroInfo& info);
};
