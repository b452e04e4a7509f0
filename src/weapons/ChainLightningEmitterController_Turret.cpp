/*
 * Adds turret effects to the chain shot through the base class's hooks. CheckBulletPath draws for
 * the boost and keeps the result in ChargeStepIndex_Temp, which GetDamageFixRatio and
 * ProjectileInitFinish read later in the same shot.
 */
#include "weapons/ChainLightningEmitterController_Turret.h"

#include "engine/core/Random.h"
#include "projectiles/ChainLightningProjectile.h"
#include "weapons/WeaponController_Turret.h"

namespace {
constexpr int kBoostTurretID = 10501;
constexpr int kBoostChance = 10;  // percent of its shots
constexpr float kBoostFactor = 1.5f;
constexpr int kBoostHops = 2;
}  // namespace

bool ChainLightningEmitterController_Turret::CheckBulletPath() {
    const bool flag = WeaponController::CheckBulletPath();
    // Set back for every shot; otherwise one boosted shot would leave all later ones boosted.
    ChargeStepIndex_Temp = 1;
    if (WeaponID() != kBoostTurretID) return flag;
    // Draws 0 to 9 out of 0 to 99 win. Returning true also makes the base class load the step-2
    // bullet.
    if (engine::Random::Range(0, 100) < kBoostChance) {
        ChargeStepIndex_Temp = 2;
        return true;
    }
    return flag;
}

void ChainLightningEmitterController_Turret::GetDamageFixRatio(engine::Object*, bool) {
    DamageFixRatio = 1;
    // A false answer ends the method here, so the boost factor is not applied either.
    if (!turretshot::ApplyDamageFactor(*this)) return;
    if (ChargeStepIndex_Temp == 2) DamageFixRatio *= kBoostFactor;
}

ShotAdjust ChainLightningEmitterController_Turret::KindShotAdjust(bool) const {
    ShotAdjust a;
    turretshot::AddCritStep(*this, a);
    return a;
}

void ChainLightningEmitterController_Turret::ProjectileInitFinish(ProjectileBase* projectile, bool) {
    auto* chain = dynamic_cast<ChainLightningProjectile*>(projectile);
    if (chain && ChargeStepIndex_Temp == 2) {
        // Comes on top of the skill hops already set: 2 from the component, 1 from SpecValue2 and
        // 2 here make 5.
        chain->maxCheckNum += kBoostHops;
        chain->ChargeStepIndex = 2;
    }
}

REGISTER_COMPONENT(ChainLightningEmitterController_Turret, FIELD(muzzlePoint), FIELD(defaultBurstInterval),
                   FIELD(clickBurstInterval), FIELD(burstLength), FIELD(maxCheckNum), FIELD(checkInterval),
                   FIELD(minCheckDistance), FIELD(maxCheckDistance));
