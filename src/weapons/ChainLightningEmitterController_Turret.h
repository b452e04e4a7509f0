#pragma once
#include "weapons/ChainLightningEmitterController.h"

// The chain-lightning turret's gun: the turret damage factor and the radars' critical bonuses;
// turret 10501 boosts one shot in ten (the step-2 template, x 1.5 and two more hops).
class ChainLightningEmitterController_Turret : public ChainLightningEmitterController {
    ENGINE_REFLECTABLE(ChainLightningEmitterController_Turret);

public:
    int ChargeStepIndex_Temp = 1;  // 2 while the current shot is boosted

    bool CheckBulletPath() override;
    void GetDamageFixRatio(engine::Object* OBJ, bool BulletFlag) override;
    // The radars' critical bonuses, handed to the shot's set-up.
    ShotAdjust KindShotAdjust(bool BulletFlag) const override;
    void ProjectileInitFinish(ProjectileBase* projectile, bool BulletFlag) override;
};
