#pragma once
#include <vector>

#include "weapons/WeaponController.h"

class EnemyController;

// The crossbow: its bolt, then, with the extra-bolt skill, one more bolt at each of the nearest
// further enemies; charged shots charge faster with combo stacks.
class CrossBowController : public WeaponController {
    ENGINE_REFLECTABLE(CrossBowController);

public:
    float _ChargeSpeedUp_Combo() const override;
    bool BulletInitialize(const glm::vec3& volleyPosOffset, const glm::quat& volleyAngleOffset,
                          int ChargeStepIndex) override;
    // The enemies extra bolts may go to, in live-list order: the hero's further targets.
    virtual std::vector<engine::Handle<EnemyController>> GetMoreEnemy();
};
