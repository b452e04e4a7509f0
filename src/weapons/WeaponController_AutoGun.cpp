/*
 * Shortens the interval between shots by a speed-up ratio looked up for the battle's current
 * automatic-weapon state.
 */
#include "weapons/WeaponController_AutoGun.h"

#include <algorithm>

#include "battle/BattleManager.h"
#include "combat/AttClass.h"

float WeaponController_AutoGun::_fireInterval() const {
    const bool skill = BattleManager::Active && BattleManager::Active->IsAutoWeaponSpeedUp();
    const float s = AttClass::GetAutoWeaponSpeedUpRatio(skill);
    // A ratio of 2.4 divides the interval by 1.2, so 0.12 seconds becomes 0.1; from a ratio of 3
    // upwards the divisor stays at 1.5.
    return fireInterval / std::clamp(s * 0.5f, 1.f, 1.5f);
}

REGISTER_COMPONENT(WeaponController_AutoGun, FIELD(muzzlePoint), FIELD(initialSpeed),
                   FIELD(projectileLifeTime), FIELD(defaultBurstInterval), FIELD(clickBurstInterval),
                   FIELD(burstLength), FIELD(scatteringAngle), FIELD(scatteringAngleAdd), FIELD(FireCountMax),
                   FIELD(scatteringYCoe), FIELD(aimingHighAngle), FIELD(gaussianDistribution),
                   FIELD(maxHitEffects), FIELD(minHitInterval));
