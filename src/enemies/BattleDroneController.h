#pragma once
#include "enemies/EnemyController_NoRagdoll.h"

namespace engine {
class Rigidbody;
}

// A small flying battle drone: at death its wreck drops out of the air, thrown up and away from
// the barricade with a spin.
class BattleDroneController : public EnemyController_NoRagdoll {
public:
    engine::Handle<engine::Rigidbody> DronRigidbody;  // the body, kinematic while it flies

    void Die() override;
};
