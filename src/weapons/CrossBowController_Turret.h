#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "weapons/CrossBowController.h"

class TurretWeaponController;

// The crossbow turret's gun: bolts with the turret damage factor and the radars' critical bonuses;
// its extra bolts go to enemies in its own area within maxAngle of the line to its target.
class CrossBowController_Turret : public CrossBowController {
    ENGINE_REFLECTABLE(CrossBowController_Turret);

public:
    std::vector<engine::Handle<EnemyController>> TempEnemyController;  // this shot's extra targets
    float maxAngle = 90;

    void GetDamageFixRatio(engine::Object* OBJ, bool BulletFlag) override;
    ShotAdjust KindShotAdjust(bool BulletFlag) const override;
    void ResetValue() override;
    std::vector<engine::Handle<EnemyController>> GetMoreEnemy() override;

    TurretWeaponController* GetTurretWeaponController() const;
    // The flat angle between a and b is at most maxAngle.
    bool IsAngleValid(const glm::vec3& a, const glm::vec3& b) const;
};
