#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Handle.h"
#include "weapons/WeaponController.h"

class EnemyController;

// The lightning-ball gun: the energy minigun's twin with one ball a shot, whose random targets are
// only the enemies below z 39 within -6 <= x <= 6.
class LightningBallController : public WeaponController {
    ENGINE_REFLECTABLE(LightningBallController);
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
