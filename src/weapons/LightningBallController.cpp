/*
 * Fires lightning balls by handing each step to the shared EnegyBallFire code, with this weapon as
 * the state it works on. Binding a weapon restarts the ball count at 0.
 */
#include "weapons/LightningBallController.h"

#include "engine/resource/TypeRegistry.h"
#include "weapons/EnegyBallFire.h"

namespace {
// Firing, launching and target choice all take this one constant, so a shot cannot mix two sets of
// rules.
constexpr EnegyBallFire::Rules kRules{false, true};
}  // namespace

void LightningBallController::WeaponInitialize(const WeaponData* weaponData, int index) {
    WeaponController::WeaponInitialize(weaponData, index);
    LightningBallFireCount = 0;
}

void LightningBallController::FireProcess(int ChargeStepIndex) {
    EnegyBallFire::FireProcess(*this, ChargeStepIndex, kRules);
}

// The offset and the step are not used: every ball leaves straight from the muzzle.
void LightningBallController::EnegyBallInitialize(const glm::vec3&, const glm::quat&, int) {
    EnegyBallFire::EnegyBallInitialize(*this, kRules);
}

EnemyController* LightningBallController::GetRandomTarget() {
    return EnegyBallFire::GetRandomTarget(*this, kRules);
}

void LightningBallController::FireShake() {
    // Only the current scattering angle is passed on; the shake takes no rules.
    EnegyBallFire::FireShake(_scatteringAngle());
}

// The ball count, the muzzle index and LightningBallBigTimes are not registered here, so they
// start from the values in the class.
REGISTER_COMPONENT(LightningBallController, FIELD(muzzlePoint), FIELD(initialSpeed),
                   FIELD(projectileLifeTime), FIELD(defaultBurstInterval), FIELD(clickBurstInterval),
                   FIELD(burstLength), FIELD(scatteringAngle), FIELD(scatteringAngleAdd), FIELD(FireCountMax),
                   FIELD(scatteringYCoe), FIELD(aimingHighAngle), FIELD(gaussianDistribution),
                   FIELD(fuzeTime), FIELD(accRate), FIELD(radiusOfFuze), FIELD(radiusOfBlast));
