#pragma once
#include "battle/TurretWeaponBase.h"

// A turret body that neither looks for targets nor turns (radars, gear rocks); it still shows
// its radar-bonus marker.
class TurretIdleBase : public TurretWeaponBase {
    ENGINE_REFLECTABLE(TurretIdleBase);

public:
    void TryToGetNewEnemyTarget(bool /*Reset*/) override {}
    void RotatinonUpdate() override {}
};
