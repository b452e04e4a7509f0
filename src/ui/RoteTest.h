#pragma once
#include "engine/core/Behaviour.h"

// A spinner about the local axes that may pull itself back towards no rotation, and keeps the
// trails below it facing their own forward.
class RoteTest : public engine::Behaviour {
public:
    float XSpeed = 0, YSpeed = 0, ZSpeed = 0;  // degrees per second
    float rX = 0, rY = 0, rZ = 0;
    float LerpK = 0;  // 0 off, up to 1

protected:
    void OnEnable() override;
    void Update() override;
};
