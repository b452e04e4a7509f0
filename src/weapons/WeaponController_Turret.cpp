/*
 * Scales a turret gun's damage and adds its critical bonuses, using the TurretWeaponController on
 * the weapon's own object and a row of the turret table. The damage override runs the base class
 * first and then multiplies DamageFixRatio in place, while the shot override returns an adjustment
 * holding only the two critical entries. Without that component neither step changes anything.
 */
#include "weapons/WeaponController_Turret.h"

#include "battle/TurretWeaponBase.h"
#include "battle/TurretWeaponController.h"
#include "combat/WeaponAtt.h"
#include "data/DataTables.h"
#include "data/TurretData.h"

namespace turretshot {

bool ApplyDamageFactor(WeaponController& weapon) {
    const auto* c = weapon.gameObject()->GetComponent<TurretWeaponController>();
    if (!c) return false;
    // Row keys are the turret ID times 100 plus the level, so turret 3 at level 7 reads row 307.
    const TurretData* row = DataTables::GetTurretData(c->TurretID() * 100 + c->TurretLevel());
    if (!row) return false;
    // A row attack of 150, a bonus of 20 and a map fix of 1 multiply the ratio by 1.5 x 1.2 = 1.8.
    // Calling this twice without resetting the ratio compounds the factor.
    weapon.DamageFixRatio *= float(double(row->m_AttackAdd) / 100 * (double(c->AttackAdd) + 100) / 100 *
                                   weapon.GetTurretDamageFix());
    return true;
}

void AddCritStep(const WeaponController& weapon, ShotAdjust& adjust) {
    const auto* c = weapon.gameObject()->GetComponent<TurretWeaponController>();
    if (!c) return;
    adjust.AttAdds.emplace_back(WeaponAtt::Crit_Rate, c->CritAdd);
    adjust.AttAdds.emplace_back(WeaponAtt::Crit_Damage, c->CritDamageAdd);
}

}  // namespace turretshot

void WeaponController_Turret::GetDamageFixRatio(engine::Object* OBJ, bool BulletFlag) {
    // The base call must come first, because the factor multiplies whatever DamageFixRatio holds
    // by then.
    WeaponController::GetDamageFixRatio(OBJ, BulletFlag);
    turretshot::ApplyDamageFactor(*this);
}

ShotAdjust WeaponController_Turret::KindShotAdjust(bool /*BulletFlag*/) const {
    ShotAdjust a;
    turretshot::AddCritStep(*this, a);
    return a;
}

REGISTER_COMPONENT(WeaponController_Turret, FIELD(muzzlePoint), FIELD(initialSpeed),
                   FIELD(projectileLifeTime), FIELD(fireMode), FIELD(bulletsPerVolley),
                   FIELD(volleyScatteringAngle), FIELD(volleyDensity), FIELD(defaultBurstInterval),
                   FIELD(clickBurstInterval), FIELD(burstLength), FIELD(scatteringAngle),
                   FIELD(scatteringAngleAdd), FIELD(scatteringAngleHalfAddChances), FIELD(FireCountMax),
                   FIELD(scatteringYCoe), FIELD(aimingHighAngle), FIELD(gaussianDistribution),
                   FIELD(ReloadDelayTime_ShotGun), FIELD(ShotAfterReloadDelayTime), FIELD(maxHitEffects),
                   FIELD(isEfxRespective), FIELD(FireStepDefault), FIELD(FireStepMax),
                   FIELD(ClearFireStepTimeMax), FIELD(minHitInterval));
