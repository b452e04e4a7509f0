#pragma once
#include "combat/WeaponAtt.h"

// An extra attribute value for one shot of a magazine.
class AttPair {
public:
    WeaponAtt weaponAtt{};
    double AttValue = 0;
    AttPair(WeaponAtt w, double d) : weaponAtt(w), AttValue(d) {}
};
