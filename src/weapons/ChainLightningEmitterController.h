#pragma once
#include "weapons/WeaponController.h"

class ProjectileBase;

// The chain-lightning emitter: every shot is a chain-lightning projectile that strikes the target
// and hops on to further enemies. Weapon 31 may turn a step-1 shot into a step-2 shot.
class ChainLightningEmitterController : public WeaponController {
    ENGINE_REFLECTABLE(ChainLightningEmitterController);

public:
    int maxCheckNum = 2;  // hops before skills; the whole SpecValue2 is added per shot
    float checkInterval = 0.2f;
    float minCheckDistance = 0;
    float maxCheckDistance = 10;

    void FireProcess(int ChargeStepIndex) override;
    void GetDamageFixRatio(engine::Object* OBJ, bool BulletFlag) override;
    void WeaponInitialize(const WeaponData* weaponData, int index) override;
    // The chain takes none of the driver's weapon-id shot changes; the turret form its critical step.
    ShotAdjust KindShotAdjust(bool BulletFlag) const override;

    void ChainLightningInitialize(int ChargeStepIndex);
    // After the shot's initialisation; the turret form boosts its chain here.
    virtual void ProjectileInitFinish(ProjectileBase* projectile, bool BulletFlag);

protected:
    // The step-2 chance of `weaponID`: a step-1 shot becomes step 2 (with the step-2 damage rate)
    // when SpecValue3 beats a draw from 0 to 99. Answers the shot's step.
    int StepTwoChance(int ChargeStepIndex, int weaponID);
};
