#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/resource/Reflect.h"

// Sits on an effect or map template and switches an effect of the main camera with it:
// ShockWave restarts the camera's shock wave, centred where this object shows, each time the
// object is activated; DepthPass keeps the camera's depth pass on while this object is active.
class CameraEffectCue : public engine::Behaviour {
public:
    enum class Effect { ShockWave = 0, DepthPass = 1 };
    Effect effect = Effect::ShockWave;

    // Restarts the main camera's shock wave, centred where `world` shows on the picture. The air
    // strike's bomb calls it at its blast; the heavy explosion it shows is shared by other blasts.
    static void StartShockWave(const glm::vec3& world);

    ENGINE_REFLECTABLE(CameraEffectCue);

protected:
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    // Pooled effects are placed right after they are activated: the wave starts once they stand.
    bool waveDue_ = false;
};
