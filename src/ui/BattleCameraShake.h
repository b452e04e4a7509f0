#pragma once
#include <vector>

#include "engine/core/Behaviour.h"

// The battle camera's shake front. The camera rig comes with the battle screen; until then the
// front keeps the strength and the running shake kinds, which is what the callers steer.
class BattleCameraShake : public engine::Behaviour {
public:
    inline static BattleCameraShake* Active = nullptr;

    float strength = 1;        // scale of the running shakes
    std::vector<int> running;  // kinds started and not faded out, oldest first
    int shakesStarted = 0;

    void ShakeValueChanged(float k) { strength = k; }
    void Shake(int kind);
    void ShakeFadeOut(int kind);

protected:
    void Awake() override { Active = this; }
    void OnDestroy() override {
        if (Active == this) Active = nullptr;
    }
};
