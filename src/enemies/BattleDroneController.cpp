/*
 * Ends a battle drone's flight by handing its wreck to the physics engine, once the base death has
 * run.
 */
#include "enemies/BattleDroneController.h"

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(BattleDroneController, FIELD(AimPoint), FIELD(HpBarPoint), FIELD(enemyDamageType),
                   FIELD(PosFix), FIELD(PiercingRateReduce), FIELD(HitRoadBlockSound), FIELD(DieSound),
                   FIELD(DronRigidbody));

void BattleDroneController::Die() {
    EnemyController::Die();
    engine::Rigidbody* body = DronRigidbody.Get();
    if (!body) return;
    // A kinematic body ignores forces and torque, so the flag must be cleared before the two
    // impulses below or the wreck would stay in the air.
    body->isKinematic = false;
    // Drawn in this order: sideways, up, away.
    const float x = engine::Random::Range(-3.0f, 3.0f);
    const float y = engine::Random::Range(1.0f, 5.0f);
    const float z = engine::Random::Range(1.0f, 5.0f);
    body->AddForce(glm::vec3(x, y, z), engine::ForceMode::Impulse);
    body->AddTorque(glm::vec3(0, engine::Random::Range(0.1f, 1.0f), 0), engine::ForceMode::Impulse);
}
