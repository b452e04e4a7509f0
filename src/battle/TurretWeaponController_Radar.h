#pragma once
#include "battle/TurretWeaponController.h"

// The radar: every gun turret in its area (counted in slot cells) gets its attack and critical
// bonuses, and with the fitting skill every enemy in its area (in world units) gets the radar's
// buff twice a second. Bonuses are worked out again only when a gun turret or a radar is set up,
// or a radar upgraded or removed.
class TurretWeaponController_Radar : public TurretWeaponController {
    ENGINE_REFLECTABLE(TurretWeaponController_Radar);

public:
    float CheckTimer = 0.5f;
    float CheckTimerMax = 0.5f;

    void Init(TurretWeaponBase* twb) override;
    void LevelUp() override;
    void DestroyTurret() override;
    void UpdateDoSth() override;

    static void CheckAllTurretAttackAdd();
    void CheckAttackAdd();
    void TryToAddBuff(int BuffID);
};
