/*
 * Throws axes and shortens the fire interval with each throw of an unbroken run. FireProcess
 * refills frenzyTime, raises frenzyStep and derives clickKFireInterval_Axe from it; _fireInterval
 * multiplies the base interval by that factor, so it is felt the next time the interval is read.
 * ShootingUpdate counts the time down and restores the factor when it has run out.
 */
#include "weapons/ThrowingAxeController.h"

#include <algorithm>
#include <cmath>

#include "combat/WeaponAtt.h"
#include "combat/WeaponAttInfo.h"
#include "data/WeaponData.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "projectiles/Explosive.h"
#include "weapons/ThrownShot.h"

void ThrowingAxeController::ShootingUpdate() {
    // The base update goes first, so a throw made in it still works with the steps as they stood
    // before this frame's countdown.
    HandGrenadeController::ShootingUpdate();
    if (frenzyTime > 0) {
        frenzyTime -= engine::Time::deltaTime();
    } else {
        // Also when the time ran out to exactly 0, or the frenzy would never end.
        // Without a frenzy this puts back what is already there.
        frenzyTime = 0;
        frenzyStep = 0;
        clickKFireInterval_Axe = clickKFireInterval_Max;
    }
}

void ThrowingAxeController::FireProcess(int ChargeStepIndex) {
    AxeInitialize(ChargeStepIndex);
    FireAmmoCost(ChargeStepIndex);
    burstCount += 1;
    _timeOfHide = 0;
    isHide = true;
    // Each throw refills the whole time, so the run lasts as long as the gaps stay shorter than
    // it.
    frenzyTime = frenzyTimeMax;
    if (frenzyStep < frenzyStepMax) frenzyStep += 1;
    // With the defaults, each step takes off 3 percent: the first throw gives 0.97 and the fifth
    // 0.85, where the step limit holds it. Forty steps would give -0.2, which the smallest factor
    // turns into 0.05.
    clickKFireInterval_Axe =
        std::max(kSmallestIntervalFactor,
                 clickKFireInterval_Max * (1 - float(frenzyStep) * float(StepTimeReduce) / 100));
}

void ThrowingAxeController::AxeInitialize(int ChargeStepIndex) {
    AimThrow(30);
    initialVelocity = InitialVelocity();
    initialAngularVelocity = glm::vec3(0.f);
    std::string path = ShotPath(ChargeStepIndex);
    engine::Object* obj = nullptr;
    auto* axe = ThrownShot::Take<Explosive>(path, obj);
    if (!axe) return;
    obj->transform()->setPosition(MuzzlePosition());
    obj->transform()->setRotation(targetingRotation);
    // The reset comes before the values of this throw are written, so it cannot wipe them.
    axe->ResetProjectile();
    axe->WeaponAttInfoNow = WeaponAttInfoNow;
    axe->initialVelocity = initialVelocity;
    axe->initialAngularVelocity = initialAngularVelocity;
    axe->fuzeTime = fuzeTime;
    axe->radiusOfBlast = radiusOfBlast;
    if (auto* body = obj->GetComponent<engine::Rigidbody>()) body->useGravity = true;
    axe->ownerType = WeaponOwnerType;
    if (WeaponAttInfoNow) axe->ProjectileInitialize(*WeaponAttInfoNow, DamageRate, DamageCombo, WeaponAttack);
}

void ThrowingAxeController::WeaponInitialize(const WeaponData* weaponData, int index) {
    HandGrenadeController::WeaponInitialize(weaponData, index);
    // A frenzy from an earlier binding must not carry over to this one.
    frenzyStep = 0;
    frenzyTime = 0;
    clickKFireInterval_Axe = clickKFireInterval_Max;
}

void ThrowingAxeController::FixWeaponBySkill() {
    // A set without a rate of fire would make the interval endless.
    RPM = std::max(WeaponAttInfoNow ? WeaponAttInfoNow->GetRateOfFire() : 0, 1);
    fireInterval = 60.0f / float(RPM);
    // Only weapon 12 in the hero's hands takes its step limit from a skill; otherwise
    // frenzyStepMax stays as set.
    if (!IsHero() || WeaponID() != 12) return;
    const double s1 = SetValue(int(WeaponAtt::SpecValue1));
    // A value of 8.7 gives 8 steps; zero, a negative or a non-finite one falls back to 5. The cap
    // comes before the cast to keep the number within an int.
    frenzyStepMax = s1 > 0 && std::isfinite(s1) ? int(std::trunc(std::min(s1, 1.0e6))) : 5;
}

REGISTER_COMPONENT(ThrowingAxeController, FIELD(muzzlePoint), FIELD(initialSpeed), FIELD(projectileLifeTime),
                   FIELD(defaultBurstInterval), FIELD(clickBurstInterval), FIELD(burstLength),
                   FIELD(maxHitEffects), FIELD(minHitInterval), FIELD(hideObj), FIELD(timeOfHide),
                   FIELD(fuzeTime), FIELD(radiusOfBlast), FIELD(SpeedLimitVector2),
                   FIELD(clickKFireInterval_Max), FIELD(StepTimeReduce), FIELD(frenzyTimeMax));
