/*
 * Cirt_G36 alone drives the bonus: above zero it selects the special bullet and adds to the
 * critical rate of each shot.
 */
#include "weapons/G36Controller.h"

#include <cmath>

#include "combat/WeaponAttInfo.h"
#include "projectiles/ProjectileBase.h"

void G36Controller::ReloadWhenChangeWeaponDoSth() {
    // Arms the bonus with the whole part of SpecValue2, so 15.8 gives 15, and zero or less gives
    // none.
    const double s2 = SetValue(int(WeaponAtt::SpecValue2));
    Cirt_G36 = s2 > 0 ? float(std::trunc(s2)) : 0.f;
}

void G36Controller::ResetValue() {
    WeaponController::ResetValue();
    // Arming after the base reset keeps that reset from having the last word on the bonus.
    ReloadWhenChangeWeaponDoSth();
}

void G36Controller::ReloadFinishDoSth() {
    // Zero switches off the special bullet and the critical bonus together.
    Cirt_G36 = 0;
}

bool G36Controller::CheckBulletPath() {
    return Cirt_G36 > 0;
}

ShotAdjust G36Controller::KindShotAdjust(bool /*BulletFlag*/) const {
    ShotAdjust a;
    if (Cirt_G36 != 0) a.AttAdds.emplace_back(WeaponAtt::Crit_Rate, Cirt_G36);
    return a;
}

REGISTER_COMPONENT(G36Controller, FIELD(muzzlePoint), FIELD(initialSpeed), FIELD(projectileLifeTime),
                   FIELD(defaultBurstInterval), FIELD(clickBurstInterval), FIELD(burstLength),
                   FIELD(scatteringAngle), FIELD(scatteringAngleAdd), FIELD(scatteringAngleHalfAddChances),
                   FIELD(FireCountMax), FIELD(scatteringYCoe), FIELD(aimingHighAngle),
                   FIELD(gaussianDistribution), FIELD(maxHitEffects), FIELD(isEfxRespective),
                   FIELD(FireStepDefault), FIELD(FireStepMax), FIELD(ClearFireStepTimeMax),
                   FIELD(minHitInterval));
