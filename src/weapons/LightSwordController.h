#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "weapons/WeaponController.h"

class LightSwordProjectile;

namespace engine {
class MeshRenderer;
}

// The light sword: throws flying swords that come back on their own. Only SwordNumMax may be out
// at once; while all are out presses are refused and the sword in the hero's hand is hidden (for at
// most timeOfHide, and for as long as the weapon is out of ammunition). A sword reports its return
// through ShowSword; one that returns after a reset of the count is ignored.
class LightSwordController : public WeaponController {
    ENGINE_REFLECTABLE(LightSwordController);

public:
    int SwordNumMax = 1;
    int FlyingSwordNumNow = 0;
    std::vector<engine::Handle<LightSwordProjectile>> lightSwordProjectiles;
    engine::Handle<engine::Object> hideObj;
    std::vector<engine::Handle<engine::MeshRenderer>> meshRenderers;
    float timeOfHide = 1;
    float _timeOfHide = 1.1f;
    bool isHide = false;
    bool _isHide = false;

    void ShootingUpdate() override;
    bool ClickCanFire() const override;
    void Fire(int ChargeStepIndex) override;
    void FireProcess(int ChargeStepIndex) override;
    void WeaponInitialize(const WeaponData* weaponData, int index) override;
    void DoSthBlackReady() override;
    void ResetValue() override;

    void ShowSword(LightSwordProjectile* LSP);

    // Throws one sword; false when none could be taken.
    bool HandGrenadeInitialize(int ChargeStepIndex);
    void HideObjUpdate();
    void UnDisplay();
    void ReDisplay();

private:
    void ClearSwords();
};
