#pragma once
#include "weapons/GrenadeLauncherController.h"

// The grenade turret's launcher: one grenade a pull with the turret damage factor and the radars'
// critical bonuses; turret 10801 sometimes launches its special grenade, which hits harder.
class GrenadeLauncherController_Turret : public GrenadeLauncherController {
    ENGINE_REFLECTABLE(GrenadeLauncherController_Turret);

public:
    int ChargeStepIndex_Temp = 1;  // the charge step written into the next grenade

    bool CheckBulletPath() override;
    void GetDamageFixRatio(engine::Object* OBJ, bool BulletFlag) override;
    ShotAdjust KindShotAdjust(bool BulletFlag) const override;
    void ProjectileInitFinish(engine::Object* OBJ, bool BulletFlag) override;
};
