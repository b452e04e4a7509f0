/*
 * Fires the normal shot through the base class and then, for the hero and on a percentage roll,
 * two extra nails with their own small random turns.
 */
#include "weapons/NailController.h"

#include <algorithm>

#include "combat/WeaponAttInfo.h"
#include "engine/core/Random.h"

void NailController::FireProcess(int ChargeStepIndex) {
    WeaponController::FireProcess(ChargeStepIndex);
    const float extra = float(SetValue(int(WeaponAtt::SpecValue3)));
    // With SpecValue3 at 25 a draw of 10 passes and one of 60 does not; at zero or less no draw is
    // made.
    if (extra <= 0 || !(extra > float(engine::Random::Range(0, 100))) || !IsHero()) return;
    for (int k = 0; k < 2; ++k) {
        const float turn = engine::Random::Range(-2.f, 2.f);
        BulletInitialize(glm::vec3(0.f), glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0)),
                         ChargeStepIndex);
    }
    // Both nails fly even if fewer than two rounds remain; the clamp then leaves the magazine at 0
    // instead of below it.
    setAmmoNow(std::max(ammoNow() - 2, 0));
}

REGISTER_COMPONENT(NailController, FIELD(muzzlePoint), FIELD(initialSpeed), FIELD(projectileLifeTime),
                   FIELD(defaultBurstInterval), FIELD(clickBurstInterval), FIELD(burstLength),
                   FIELD(scatteringAngle), FIELD(scatteringAngleAdd), FIELD(scatteringAngleHalfAddChances),
                   FIELD(FireCountMax), FIELD(scatteringYCoe), FIELD(aimingHighAngle),
                   FIELD(gaussianDistribution), FIELD(maxHitEffects), FIELD(isEfxRespective),
                   FIELD(FireStepDefault), FIELD(FireStepMax), FIELD(ClearFireStepTimeMax),
                   FIELD(minHitInterval));
