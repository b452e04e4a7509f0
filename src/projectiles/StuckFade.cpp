/*
 * Runs a shot's fade from a countdown the caller owns: Step lowers it and derives the look from
 * the time left, and Restore undoes look and shadow before reuse.
 */
#include "projectiles/StuckFade.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

namespace {
constexpr float kRimStart = 0.001f;
constexpr float kRimEnd = 0.5f;
const int kColor = engine::Material::PropertyToID("_Color");
const int kRimStrongth = engine::Material::PropertyToID("_RimStrongth");
}  // namespace

bool StuckFade::Step(engine::MeshRenderer* r, float& fadeTime, float fadeTimeMax) {
    // A finished fade returns false from here on, so true comes back for one step only.
    if (fadeTime <= 0) return false;
    if (r && r->castShadows) r->castShadows = false;
    fadeTime -= engine::Time::deltaTime();
    // A fade that lands exactly on 0 ends too, instead of leaving a clear model until its life ends.
    const bool ended = fadeTime <= 0;
    if (ended) fadeTime = 0;
    // With 0.2 left of 0.5, k is 0.6: alpha 0.4, rim about 0.3. A maximum of 0 skips the division
    // and gives the final look.
    const float k = fadeTimeMax > 0 ? std::clamp((fadeTimeMax - fadeTime) / fadeTimeMax, 0.f, 1.f) : 1.f;
    SetLook(r, 1 - k, kRimStart + (kRimEnd - kRimStart) * k);
    return ended;
}

void StuckFade::Restore(engine::MeshRenderer* r) {
    if (!r) return;
    if (!r->castShadows) r->castShadows = true;
    SetLook(r, 1, kRimStart);
}

void StuckFade::SetLook(engine::MeshRenderer* r, float alpha, float rim) {
    if (!r) return;
    for (size_t i = 0; i < r->materialCount(); ++i) {
        engine::Material* m = r->materialAt(i);
        m->SetColor(kColor, glm::vec4(1, 1, 1, alpha));
        m->SetFloat(kRimStrongth, rim);
    }
}
