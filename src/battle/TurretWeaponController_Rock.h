#pragma once
#include "battle/TurretWeaponController.h"

// The gear rock: from level 2 on it drops turret gears, the battle's build currency, each time its
// gear time passes the timer; what is left over counts towards the next drop.
class TurretWeaponController_Rock : public TurretWeaponController {
    ENGINE_REFLECTABLE(TurretWeaponController_Rock);

public:
    float GetGearTime = 0;

    void UpdateDoSth() override;
    void LootGear(int L);
};
