#pragma once
#include "engine/core/Behaviour.h"

// Destroys its object at a given age; the age is never reset.
class SelfDestroyTimer : public engine::Behaviour {
public:
    float selfDestroyTime = 0;
    float _selfDestroyTime = 0;

protected:
    void Update() override;
};
