#pragma once
#include "projectiles/Area_Checker_Box.h"

// The beam's box: one unit taller than the flame's.
class Area_Checker_Box_Beam : public Area_Checker_Box {
protected:
    float BoxHeight() const override { return 4; }
};
