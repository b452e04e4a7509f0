/*
 * Lets a burst grow while it is being fired. FireProcess rolls after each shot and raises
 * burstLength_Revolver, which _burstLength reports as the length of the burst. FixWeaponBySkill
 * prepares the chance from the saved base value, and KindShotAdjust scales the head shot bonus
 * with burstCount.
 */
#include "weapons/RevolverController.h"

#include <algorithm>
#include <cmath>

#include "combat/AttClass.h"
#include "combat/WeaponAttInfo.h"
#include "engine/core/Random.h"
#include "projectiles/ProjectileBase.h"

void RevolverController::SaveDefaultValue() {
    WeaponController::SaveDefaultValue();
    ComboTimesMaxBase = ComboTimesMax;
    ComboChanceBase = ComboChance;
}

void RevolverController::FixWeaponBySkill() {
    // The lower bound of 1 keeps the division valid without attack info or with a zero rate; a
    // rate of 600 gives an interval of 0.1 seconds.
    RPM = std::max(WeaponAttInfoNow ? WeaponAttInfoNow->GetRateOfFire() : 0, 1);
    fireInterval = 60.0f / float(RPM);
    if (!IsHero() || WeaponID() != 18) return;
    const double s1 = SetValue(int(WeaponAtt::SpecValue1));
    // Built from the saved base each time, so repeated calls do not pile up the bonus. A
    // SpecValue1 of 15.7 adds 15.
    _ComboChance = s1 > 0 ? ComboChanceBase + float(std::trunc(s1)) : ComboChanceBase;
}

void RevolverController::FireProcess(int ChargeStepIndex) {
    WeaponController::FireProcess(ChargeStepIndex);
    // The first shot of a burst drops the length left by the previous one, and the roll below can
    // already raise it to 2.
    if (burstCount == 1) burstLength_Revolver = 1;
    float chance = _ComboChance;
    if (IsHero()) chance += AttClass::GetBuffAtt(WeaponAtt::SpecValue1, WeaponID(), nullptr);
    if (burstLength_Revolver < ComboTimesMaxBase && chance > engine::Random::Range(0.f, 100.f))
        burstLength_Revolver += 1;
}

ShotAdjust RevolverController::KindShotAdjust(bool /*BulletFlag*/) const {
    ShotAdjust a;
    const double s2 = SetValue(int(WeaponAtt::SpecValue2));
    // With SpecValue2 at 10 a burstCount of 2 adds 20; at a count of 0 nothing is added.
    if (burstCount > 0 && s2 > 0) a.AttAdds.emplace_back(WeaponAtt::HeadShot_Rate, s2 * burstCount);
    return a;
}

REGISTER_COMPONENT(RevolverController, FIELD(muzzlePoint), FIELD(initialSpeed), FIELD(projectileLifeTime),
                   FIELD(defaultBurstInterval), FIELD(clickBurstInterval), FIELD(burstLength),
                   FIELD(scatteringAngle), FIELD(scatteringAngleAdd), FIELD(scatteringAngleHalfAddChances),
                   FIELD(FireCountMax), FIELD(scatteringYCoe), FIELD(aimingHighAngle),
                   FIELD(gaussianDistribution), FIELD(maxHitEffects), FIELD(isEfxRespective),
                   FIELD(FireStepDefault), FIELD(FireStepMax), FIELD(ClearFireStepTimeMax),
                   FIELD(minHitInterval), FIELD(ComboTimesMax), FIELD(ComboChance));
