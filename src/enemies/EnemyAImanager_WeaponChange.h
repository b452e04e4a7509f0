#pragma once
#include <vector>

#include "enemies/EnemyAImanager_Weapon.h"

// A shooter with several guns that takes up the next as its health falls: HPChangeWeaponList holds
// health thresholds in percent, in descending order, and the gun in use is the number of leading
// thresholds at or above the health, minus 1 (templates lead with 100, so (100, 70, 40) gives gun
// 1 at 70 % and gun 2 at 40 %). It only ever moves on to a later gun.
class EnemyAImanager_WeaponChange : public EnemyAImanager_Weapon {
public:
    std::vector<engine::Handle<EnemyWeaponController>> enemyWeaponControllerList;  // by EnemyWeaponIndex
    int UsingWeaponIndex = 0;
    std::vector<float> HPChangeWeaponList;
    float CheckTimeMax = 0.5f;
    float CheckTime = 0.5f;

    void AIUpdate() override;
    void InitWeaponController(EnemyController* EController) override;

    // The gun for health p percent: the leading entries >= p, minus 1 (-1 for an empty list).
    static int WeaponForHealth(const std::vector<float>& thresholds, float p);

private:
    void CheckHealth();
};
