#pragma once
#include "weapons/HandGrenadeController.h"

// The freezing turret's gun (turret 10201): the turret damage factor and the radars' critical
// bonuses; its special shell adds a second frost buff and hits harder.
class HandGrenadeController_FrozenTurret : public HandGrenadeController {
    ENGINE_REFLECTABLE(HandGrenadeController_FrozenTurret);

public:
    bool CheckBulletPath() override;
    void GetDamageFixRatio(engine::Object* OBJ, bool BulletFlag) override;
    ShotAdjust KindShotAdjust(bool BulletFlag) const override;
};
