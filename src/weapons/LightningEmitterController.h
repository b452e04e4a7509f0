#pragma once
#include <glm/glm.hpp>

#include "weapons/WeaponController.h"

class Lightning;

// The continuous lightning emitter: while the trigger is held it keeps a beam (`Lightning`) on its
// muzzle and fires one pulse (`LightningProjectile`) per shot at its target. Pulses on the same
// object less than stackFadeTimeMax apart build stacks that strengthen the pulse and shift the
// beam's colour. A pulse without a target costs nothing and ends the burst.
class LightningEmitterController : public WeaponController {
    ENGINE_REFLECTABLE(LightningEmitterController);

public:
    float stackFadeTimeMax = 1.5f;
    int stacksMax = 10;
    int stacksNow = 0;
    engine::Handle<engine::Object> lastObj;
    float lastObjTime = 0;
    bool isFired = false;
    engine::Handle<engine::Object> targetObj;  // what the beam ends on, written by the pulses
    glm::vec3 hitPos{0.f};
    float beamWidthDeafult = 4;
    float beamWidthMax = 8;
    float sustainTimeMax = 0.45f;
    glm::vec4 colorLightning{1.f};
    glm::vec4 colorDeafult{0.926f};
    glm::vec4 colorMax{0.926f};
    bool isElectricitySfxLooping = false;

    int _stacksMax() const;

    void ShootingUpdate() override;
    void FireProcess(int ChargeStepIndex) override;
    void EmitMuzzleFlash(int ChargeStepIndex) override;
    void WeaponInitialize(const WeaponData* weaponData, int index) override;
    virtual bool IsEnemyDead(engine::Object* obj);
    virtual EnemyController* GetEnemyController(engine::Object* obj);

    // The stack count after a pulse's check on nowObj at game time nowObjTime.
    int StacksCheck(engine::Object* nowObj, float nowObjTime);
    void LightningInitialize(int ChargeStepIndex);

private:
    Lightning* Beam() const;
    engine::Object* MuzzlePointObject();
    // The beam follows the muzzle and the target, its colour the stacks.
    void RefreshBeam(Lightning& beam);
    void ClearDeadTarget();
    void StopElectricity();
    bool pulseTemplateFaultSaid = false;
    bool beamTemplateFaultSaid = false;
};
