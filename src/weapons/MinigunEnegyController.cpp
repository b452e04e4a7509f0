/*
 * Hands firing, ball creation, target choice and camera shake to the EnegyBallFire helpers. For
 * the first three the weapon passes itself along, so its own fields serve as the state the helpers
 * work on.
 */
#include "weapons/MinigunEnegyController.h"

#include "engine/resource/TypeRegistry.h"
#include "weapons/EnegyBallFire.h"

namespace {
// Firing, ball creation and targeting all take this one set, so a change here reaches the three
// together.
constexpr EnegyBallFire::Rules kRules{true, false};
}  // namespace

void MinigunEnegyController::WeaponInitialize(const WeaponData* weaponData, int index) {
    WeaponController::WeaponInitialize(weaponData, index);
    // The count starts afresh with each initialization, so balls fired earlier do not bring the
    // next big one closer.
    LightningBallFireCount = 0;
}

void MinigunEnegyController::FireProcess(int ChargeStepIndex) {
    EnegyBallFire::FireProcess(*this, ChargeStepIndex, kRules);
}

// The offset and the step are not used: every ball leaves straight from the muzzle.
void MinigunEnegyController::EnegyBallInitialize(const glm::vec3&, const glm::quat&, int) {
    EnegyBallFire::EnegyBallInitialize(*this, kRules);
}

EnemyController* MinigunEnegyController::GetRandomTarget() {
    return EnegyBallFire::GetRandomTarget(*this, kRules);
}

void MinigunEnegyController::FireShake() {
    // The shake depends on the current scattering angle alone and takes neither the weapon nor the
    // rules.
    EnegyBallFire::FireShake(_scatteringAngle());
}

REGISTER_COMPONENT(MinigunEnegyController, FIELD(muzzlePoint), FIELD(initialSpeed), FIELD(projectileLifeTime),
                   FIELD(defaultBurstInterval), FIELD(clickBurstInterval), FIELD(burstLength),
                   FIELD(scatteringAngle), FIELD(scatteringAngleAdd), FIELD(FireCountMax),
                   FIELD(scatteringYCoe), FIELD(aimingHighAngle), FIELD(gaussianDistribution),
                   FIELD(fuzeTime), FIELD(accRate), FIELD(radiusOfFuze), FIELD(radiusOfBlast));
