/*
 * Drives a full-screen material from a small timeline. Enabling resets the clock and the strength,
 * Update advances strength, darkening and jitter, and OnRenderImage copies the current values into
 * the material for the blit. When the clock reaches TotalTime the component disables itself, so
 * enabling it again starts the next run.
 */
#include "ui/PP_SoundWave.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/resource/TypeRegistry.h"
#include "ui/ScreenEffectShaders.h"

REGISTER_COMPONENT(PP_SoundWave, FIELD(centerX), FIELD(centerY), FIELD(Strongth), FIELD(StrongthAdd),
                   FIELD(TotalTime));

namespace {

const int kCenterX = engine::Material::PropertyToID("_CenterX");
const int kCenterY = engine::Material::PropertyToID("_CenterY");
const int kCenterXRand = engine::Material::PropertyToID("_CenterXRand");
const int kCenterYRand = engine::Material::PropertyToID("_CenterYRand");
const int kStrongth = engine::Material::PropertyToID("_Strongth");
const int kBlack = engine::Material::PropertyToID("_Black");

}  // namespace

void PP_SoundWave::SetStartProperties() {
    engine::Material& m = material();
    m.SetFloat(kCenterX, centerX);
    m.SetFloat(kCenterY, centerY);
    m.SetFloat(kCenterXRand, 1);
    m.SetFloat(kCenterYRand, 1);
    m.SetFloat(kStrongth, 1);
    m.SetFloat(kBlack, 1);
    Black = 0.001f;
    Time1 = 0;
}

void PP_SoundWave::Awake() {
    SetStartProperties();
}

void PP_SoundWave::OnEnable() {
    RegisterScreenEffectShaders();
    shader = ShaderName;
    // Without the clock reset a second run would begin past TotalTime and switch itself off on its
    // first update.
    SetStartProperties();
    // A new run grows from the start again, not from where the last one decayed to.
    if (ranBefore_) Strongth = startStrongth_;
}

void PP_SoundWave::Update() {
    // The starting strength is taken at the first update, so a value set before then counts for
    // later runs too.
    if (!ranBefore_) {
        startStrongth_ = Strongth;
        ranBefore_ = true;
    }
    const float dt = engine::Time::deltaTime();
    Time1 += dt;
    // With the default 10 s the darkening starts after 5 s and, at 2 per second, is full about
    // half a second later.
    if (Time1 > TotalTime * 0.5f) Black = std::min(Black + 2 * dt, 1.0f);
    // A draw of 1 gives -0.017 and a draw of 20 gives 0.04, so the jitter leans to the positive
    // side.
    XRand = float(engine::Random::Range(1, 40)) * 0.003f - 0.02f;
    YRand = float(engine::Random::Range(1, 40)) * 0.003f - 0.02f;
    // With the defaults the strength passes 0.08 after about 0.27 s and holds there until 4 s,
    // then falls at a fifth of the growth rate, 0.06 per second, until it is down to about 0.03.
    if (Strongth <= 0.08f && Time1 < TotalTime * 0.4f)
        Strongth += dt * StrongthAdd;
    else if (Strongth > 0.03f && Time1 >= TotalTime * 0.4f)
        Strongth -= dt * 0.2f * StrongthAdd;
    // One run per switching on: at the end of its timeline the picture comes back whole.
    if (Time1 >= TotalTime) setEnabled(false);
}

void PP_SoundWave::OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination,
                                 engine::ImageEffectContext& ctx) {
    engine::Material& m = material();
    m.SetFloat(kCenterX, centerX);
    m.SetFloat(kCenterY, centerY);
    m.SetFloat(kCenterXRand, XRand);
    m.SetFloat(kCenterYRand, YRand);
    m.SetFloat(kStrongth, Strongth);
    m.SetFloat(kBlack, Black);
    ctx.Blit(source, destination, m);
}
