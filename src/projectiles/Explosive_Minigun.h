#pragma once
#include "projectiles/Explosive.h"

// The small shell a minigun bullet bursts into: its blast radius takes no hero bonus. Its creator
// arms it at once.
class Explosive_Minigun : public Explosive {
public:
    void CreatChecker() override;

    void ForceActive() {
        fuzeTime = 0;
        isFuzeActive = true;
    }
};
