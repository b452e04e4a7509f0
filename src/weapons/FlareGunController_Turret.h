#pragma once
#include "weapons/FlareGunController.h"

// The flare turret's gun: flares with the turret damage factor and the radars' critical bonuses;
// turret 10401 hits harder by its skill.
class FlareGunController_Turret : public FlareGunController {
    ENGINE_REFLECTABLE(FlareGunController_Turret);

public:
    void GetDamageFixRatio(engine::Object* OBJ, bool BulletFlag) override;
    ShotAdjust KindShotAdjust(bool BulletFlag) const override;
};
