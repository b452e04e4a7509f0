#pragma once
#include "battle/TurretWeaponBase.h"

// The body of throwing turrets: a throw cannot reach flying enemies, so they are never targets.
class TurretWeaponBase_Throw : public TurretWeaponBase {
    ENGINE_REFLECTABLE(TurretWeaponBase_Throw);

public:
    bool CheckEnemy(EnemyController* E) const override;
};
