#pragma once
#include "weapons/WeaponController.h"

// A rifle whose first magazine after each switch to it fires special bullets with a critical-hit
// bonus; the first completed reload ends the bonus.
class G36Controller : public WeaponController {
    ENGINE_REFLECTABLE(G36Controller);

public:
    float Cirt_G36 = 0;  // critical-rate bonus of the current magazine

    void ReloadFinishDoSth() override;
    bool CheckBulletPath() override;
    ShotAdjust KindShotAdjust(bool BulletFlag) const override;
    void ResetValue() override;
    void ReloadWhenChangeWeaponDoSth() override;
};
