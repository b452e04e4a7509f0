#pragma once
#include "weapons/WeaponController.h"

// The revolver: each shot may lengthen the running burst by one, up to the longest burst, and
// every later shot of a burst hits heads more often.
class RevolverController : public WeaponController {
    ENGINE_REFLECTABLE(RevolverController);

public:
    int ComboTimesMax = 6;
    float ComboChance = 0;  // percent
    int ComboTimesMaxBase = 6;
    float ComboChanceBase = 0;
    float _ComboChance = 0;
    int burstLength_Revolver = 1;

    int _burstLength() const override { return burstLength_Revolver; }
    void SaveDefaultValue() override;
    void FireProcess(int ChargeStepIndex) override;
    ShotAdjust KindShotAdjust(bool BulletFlag) const override;
    void FixWeaponBySkill() override;
};
