#pragma once
#include "weapons/HandGrenadeController.h"

// Throws an axe on the hand grenade's arc, 3 units beyond the aimed point and without spin, and
// works itself into a frenzy: every throw takes a step off the fire interval, up to the most
// steps; a pause of the frenzy time ends it.
class ThrowingAxeController : public HandGrenadeController {
    ENGINE_REFLECTABLE(ThrowingAxeController);

public:
    // The interval never shrinks to nothing, whatever the steps and the reduction.
    static constexpr float kSmallestIntervalFactor = 0.05f;

    float clickKFireInterval_Axe = 1;
    float clickKFireInterval_Max = 1;
    int frenzyStep = 0;
    int frenzyStepMax = 5;
    int StepTimeReduce = 3;
    float frenzyTime = 0;
    float frenzyTimeMax = 2;

    float _fireInterval() const override { return fireInterval * clickKFireInterval_Axe; }
    void ShootingUpdate() override;
    void FireProcess(int ChargeStepIndex) override;
    void WeaponInitialize(const WeaponData* weaponData, int index) override;
    void FixWeaponBySkill() override;
    float distanceModifer() const override { return 3; }
    glm::vec3 InitialAngularVelocity() override { return glm::vec3(0.f); }

    void AxeInitialize(int ChargeStepIndex);
};
