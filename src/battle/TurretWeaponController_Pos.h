#pragma once
#include "battle/TurretWeaponController.h"

// The trigger of turrets that throw or launch at the ground: it aims at the point under the
// target rather than at the target itself.
class TurretWeaponController_Pos : public TurretWeaponController {
    ENGINE_REFLECTABLE(TurretWeaponController_Pos);

public:
    void FireOnce() override;
};
