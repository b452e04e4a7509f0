#pragma once
#include "weapons/HandGrenadeController.h"

// Throws a spinning brick on the hand grenade's arc. A skill makes some bricks special (the
// second path, with a damage bonus); another repairs the barricade with every brick the hero throws.
class BrickController : public HandGrenadeController {
    ENGINE_REFLECTABLE(BrickController);

public:
    void HandGrenadeInitialize(int ChargeStepIndex) override;
    glm::vec3 InitialAngularVelocity() override;
};
