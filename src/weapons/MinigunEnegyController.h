#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Handle.h"
#include "weapons/WeaponController.h"

class EnemyController;

// The energy minigun: every shot fires a homing energy ball (weapon 38 sometimes two), every
// SpecValue1-th a big one with its own template, damage rate, flash and sound. Each ball homes on a
// random enemy below z 39, or on the hero's target when the weapon aims automatically.
class MinigunEnegyController : public WeaponController {
    ENGINE_REFLECTABLE(MinigunEnegyController);
    friend class EnegyBallFire;

public:
    int MuzzleIndex = 1;
    int LightningBallFireCount = 0;
    int LightningBallBigTimes = 5;
    float fuzeTime = 0;
    float accRate = 0;
    float radiusOfFuze = 0;
    float radiusOfBlast = 5;
    glm::vec3 initialVelocity{0.0f};
    std::vector<engine::Handle<EnemyController>> enemys_Temp;

    void FireProcess(int ChargeStepIndex) override;
    void FireShake() override;
    void WeaponInitialize(const WeaponData* weaponData, int index) override;

    void EnegyBallInitialize(const glm::vec3& volleyPosOffset, const glm::quat& volleyAngleOffset,
                             int ChargeStepIndex);
    EnemyController* GetRandomTarget();
};
