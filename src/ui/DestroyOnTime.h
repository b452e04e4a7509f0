#pragma once
#include "engine/core/Behaviour.h"

// Destroys its object a time after each activation.
class DestroyOnTime : public engine::Behaviour {
public:
    float LifeTime = 1;
    float _LifeTime = 1;

protected:
    void OnEnable() override { _LifeTime = LifeTime; }
    void Update() override;
};
