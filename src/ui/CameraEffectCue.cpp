/*
 * Ties a main-camera effect to the activation of this object. For ShockWave, OnEnable only sets
 * waveDue_ and the next LateUpdate starts the wave from the object's position by then. For
 * DepthPass, OnEnable and OnDisable switch the RenderDepthMap component and the camera's depth
 * texture mode together.
 */
#include "ui/CameraEffectCue.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/resource/TypeRegistry.h"
#include "ui/PP_SoundWave.h"
#include "ui/RenderDepthMap.h"

REGISTER_COMPONENT(CameraEffectCue, FIELD(effect));

namespace {

// Null when there is no main camera or it lacks the component, so a non-null result also means
// that Camera::main() can be used.
template <class T>
T* OnMainCamera() {
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

void CameraEffectCue::OnEnable() {
    if (effect == Effect::ShockWave) {
        waveDue_ = true;
    } else if (RenderDepthMap* depth = OnMainCamera<RenderDepthMap>()) {
        depth->setEnabled(true);
        engine::Camera::main()->depthTextureMode = engine::DepthTextureMode::Depth;
    }
}

void CameraEffectCue::LateUpdate() {
    if (!waveDue_) return;
    // Cleared first, so one activation gives one wave.
    waveDue_ = false;
    StartShockWave(transform()->position());
}

void CameraEffectCue::StartShockWave(const glm::vec3& world) {
    engine::Camera* camera = engine::Camera::main();
    PP_SoundWave* wave = camera ? camera->gameObject()->GetComponent<PP_SoundWave>() : nullptr;
    if (!wave) return;
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
    // Behind the camera or off the picture: the wave spreads from the middle.
    const bool seen = screen.z > 0 && w > 0 && h > 0;
    // The centre is a fraction of the screen. A point in front of the camera but past an edge is
    // held at that edge: x 2400 on a width of 1920 gives 1.
    wave->centerX = seen ? std::clamp(screen.x / w, 0.0f, 1.0f) : 0.5f;
    wave->centerY = seen ? std::clamp(screen.y / h, 0.0f, 1.0f) : 0.5f;
    // Switching off first makes the second call a real enable even when a wave is already running.
    wave->setEnabled(false);
    wave->setEnabled(true);
}

void CameraEffectCue::OnDisable() {
    // An object switched off before its LateUpdate drops the wave it still owed.
    waveDue_ = false;
    if (effect != Effect::DepthPass) return;
    // The depth texture is drawn only for a pass that reads it.
    if (RenderDepthMap* depth = OnMainCamera<RenderDepthMap>()) {
        depth->setEnabled(false);
        engine::Camera::main()->depthTextureMode = engine::DepthTextureMode::None;
    }
}
