#pragma once
#include "weapons/WeaponController.h"

// A rifle that gets a number of special bullets with more damage at each switch to it; the
// magazine is topped up so that it holds them.
class M4Controller : public WeaponController {
    ENGINE_REFLECTABLE(M4Controller);

public:
    int SpecBulletCount = 0;  // special bullets left
    float HeadShot_M4 = 0;    // written by weapon 24's bullets on a critical hit

    bool CheckBulletPath() override;
    void GetDamageFixRatio(engine::Object* OBJ, bool BulletFlag) override;
    ShotAdjust KindShotAdjust(bool BulletFlag) const override;
    void ResetValue() override;
    void ReloadWhenChangeWeaponDoSth() override;
};
