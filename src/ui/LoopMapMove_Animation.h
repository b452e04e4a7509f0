#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

// A backdrop of two tiles scrolling towards the camera: when the front tile reaches the first
// tile's starting depth, the other one moves ahead by the gap between the starting depths.
class LoopMapMove_Animation : public engine::Behaviour {
public:
    engine::Handle<engine::Object> Map1;
    engine::Handle<engine::Object> Map2;
    engine::Handle<engine::Object> NowMapObj;
    float BaseZ1 = 0;
    float BaseZ2 = 0;
    float MoveSpeed = 5;

protected:
    void Awake() override;
    void Update() override;
};
