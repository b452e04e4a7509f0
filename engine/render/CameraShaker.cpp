/*
 * Sums the noise of all running shakes once per LateUpdate and lays it on the object's local
 * transform in place of the previous frame's offset. StartShake adds an entry and hands out its
 * id; FadeOut only marks it, and LateUpdate removes it once its strength is gone. Calls with the
 * id of an ended shake do nothing or answer false.
 */
#include "engine/render/CameraShaker.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// A fixed pseudo-random value in [-1, 1] for a grid point. The arithmetic is unsigned so that
// overflow wraps.
float Hash(int x, int y) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float(h ^ (h >> 16)) / float(0xFFFFFFFFu) * 2.f - 1.f;
}

// Flat at 0 and 1, so the noise has no kinks where grid cells meet.
float Smooth(float t) {
    return t * t * (3 - 2 * t);
}

}  // namespace

float CameraShaker::Noise(float x, float y) {
    // Floor, not a plain cast: -0.3 belongs to cell -1 with fraction 0.7.
    const int xi = int(std::floor(x)), yi = int(std::floor(y));
    const float xf = Smooth(x - float(xi)), yf = Smooth(y - float(yi));
    const float a = Hash(xi, yi), b = Hash(xi + 1, yi), c = Hash(xi, yi + 1), d = Hash(xi + 1, yi + 1);
    return (a + (b - a) * xf) + ((c + (d - c) * xf) - (a + (b - a) * xf)) * yf;
}

CameraShaker::ShakeId CameraShaker::StartShake(const ShakePreset& preset) {
    Shake s;
    s.id = next_++;
    s.preset = preset;
    s.fade = preset.fadeInTime > 0 ? 0.f : 1.f;
    // Id 1 gets 13.7 and id 2 gets 27.4; the remainder keeps seeds small, and ids 97 apart share a
    // path.
    s.seed = float(s.id % 97) * 13.7f;  // each shake its own path through the noise
    shakes_.push_back(s);
    return s.id;
}

void CameraShaker::FadeOut(ShakeId id) {
    for (Shake& s : shakes_)
        if (s.id == id) s.fadingOut = true;
}

void CameraShaker::SetMultiplier(ShakeId id, float multiplier) {
    for (Shake& s : shakes_)
        if (s.id == id) s.multiplier = multiplier;
}

bool CameraShaker::IsShaking(ShakeId id) const {
    return std::any_of(shakes_.begin(), shakes_.end(), [id](const Shake& s) { return s.id == id; });
}

bool CameraShaker::IsFadingOut(ShakeId id) const {
    return std::any_of(shakes_.begin(), shakes_.end(),
                       [id](const Shake& s) { return s.id == id && s.fadingOut; });
}

void CameraShaker::LateUpdate() {
    const float dt = Time::unscaledDeltaTime();
    glm::vec3 position(0.f), euler(0.f);
    for (Shake& s : shakes_) {
        // Fading out starts from the strength reached so far: at 0.4 with a fade-out time of 0.5
        // it takes 0.2 seconds.
        if (s.fadingOut)
            s.fade = s.preset.fadeOutTime > 0 ? s.fade - dt / s.preset.fadeOutTime : 0.f;
        else if (s.fade < 1)
            s.fade = s.preset.fadeInTime > 0 ? std::min(1.f, s.fade + dt / s.preset.fadeInTime) : 1.f;
        s.tick += dt * s.preset.roughness;
        const glm::vec3 n{Noise(s.tick, s.seed), Noise(s.tick, s.seed + 31.f), Noise(s.tick, s.seed + 67.f)};
        // The last fade step can land below zero, which would turn the shake around without the
        // clamp.
        const float strength = s.preset.magnitude * s.multiplier * std::max(s.fade, 0.f) * globalScale;
        position += n * s.preset.positionInfluence * strength;
        euler += n * s.preset.rotationInfluence * strength;
    }
    std::erase_if(shakes_, [](const Shake& s) { return s.fadingOut && s.fade <= 0; });
    // Runs with no shakes left too, which takes the last offset off again.
    Apply(position, euler);
}

void CameraShaker::OnDisable() {
    shakes_.clear();
    // Without this the last offset would stay in the transform.
    Apply({0, 0, 0}, {0, 0, 0});
}

void CameraShaker::Apply(const glm::vec3& position, const glm::vec3& euler) {
    // Undo the last frame's offset first, so whatever else moves the camera keeps its say.
    Transform* t = gameObject()->transform();
    t->setLocalPosition(t->localPosition() - offset_ + position);
    // Last frame's rotation was the rightmost factor, so its inverse goes directly after the
    // current rotation.
    const glm::quat last = glm::quat(glm::radians(rotationOffset_));
    t->setLocalRotation(t->localRotation() * glm::inverse(last) * glm::quat(glm::radians(euler)));
    offset_ = position;
    rotationOffset_ = euler;
    const glm::vec2 canvas =
        shakeCanvases ? glm::vec2(position.x, position.y) * canvasUnitsPerUnit : glm::vec2(0.f);
    // The scene search runs only when the offset changes, including the change back to zero.
    if (canvas != canvasOffset_)
        for (Canvas* c : world()->FindObjectsOfType<Canvas>())
            if (c->isRootCanvas())
                if (auto* rt = c->gameObject()->GetComponent<RectTransform>())
                    rt->setAnchoredPosition(rt->anchoredPosition() - canvasOffset_ + canvas);
    canvasOffset_ = canvas;
}

}  // namespace engine
