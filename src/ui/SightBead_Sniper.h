#pragma once
#include "ui/SightBead.h"

// The sniper rifle's aim marker: it shows how far the aim has come since the last shot. The
// drawing of that progress is still to come; for now the marker keeps the value it was given.
class SightBead_Sniper : public SightBead {
public:
    float aimProgress = 0;

    // progress: seconds since the last shot over the aim time (1 and above: fully aimed).
    void SetSniperSightBead(float progress) { aimProgress = progress; }
};
