#pragma once
#include "engine/core/Behaviour.h"

// Sends a pooled effect back to the pool a time after each activation, or on the first frame
// after a stage change.
class HideOnTime : public engine::Behaviour {
public:
    float HideTime = 1;
    float _Time = 1;
    int ChangeStageTimes = 0;

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
};
