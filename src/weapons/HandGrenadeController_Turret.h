#pragma once
#include "weapons/HandGrenadeController.h"

// The grenade-throwing turret's gun (turret 10101): grenades with the turret damage factor and
// the radars' critical bonuses, and a chance of a harder-hitting special grenade.
class HandGrenadeController_Turret : public HandGrenadeController {
    ENGINE_REFLECTABLE(HandGrenadeController_Turret);

public:
    bool CheckBulletPath() override;
    void GetDamageFixRatio(engine::Object* OBJ, bool BulletFlag) override;
    ShotAdjust KindShotAdjust(bool BulletFlag) const override;

    // Shared with the freezing turret's gun: the special-grenade roll of turret id T.
    static bool SpecialRoll(const HandGrenadeController& weapon, int T, double s1);
};
