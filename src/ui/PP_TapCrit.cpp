/*
 * Runs the flash as a two-step timer in Update and draws it in OnRenderImage. Update counts the
 * live phase in Step 0, then asks for a frozen frame through CreatLockPic; the next render copies
 * the source into LockPic and mixes it over the live picture from then on. When AlphaTime runs
 * out, Update clears the run and disables the component, so enabling it again starts a new flash.
 */
#include "ui/PP_TapCrit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/resource/TypeRegistry.h"
#include "ui/ScreenEffectShaders.h"

REGISTER_COMPONENT(PP_TapCrit, FIELD(shader), FIELD(WhiteTimeMax), FIELD(ResumeTimeMax), FIELD(AlphaTimeMax),
                   FIELD(ColorCorrection));

namespace {
const int kWhiteSet = engine::Material::PropertyToID("_WhiteSet");
const int kLockSet = engine::Material::PropertyToID("_LockSet");
}  // namespace

void PP_TapCrit::ClearRun() {
    LockPic.reset();
    CreatLockPic = false;
    WhiteSet = 0;
    WhiteTime = 0;
    ResumeTime = 0;
    AlphaTime = 0;
    Step = 0;
}

void PP_TapCrit::Init(int Type) {
    DestroyMaterial();
    ClearRun();
    _WhiteTimeMax = WhiteTimeMax;
    _ResumeTimeMax = ResumeTimeMax;
    _AlphaTimeMax = AlphaTimeMax;
    if (Type == 2) {
        GodTapState = true;
        // Only this run's copies are scaled, so the configured lengths survive. The defaults 0.1,
        // 0.05 and 0.2 become 0.01, 0.025 and 0.06.
        _WhiteTimeMax *= 0.1f;
        _ResumeTimeMax *= 0.5f;
        _AlphaTimeMax *= 0.3f;
    }
    engine::Material& m = material();
    m.SetFloat(kWhiteSet, 0);
    m.SetFloat(kLockSet, 0);
}

void PP_TapCrit::GodTapOver() {
    GodTapState = false;
    if (ColorCorrectionLookup_Own* grade = ColorCorrection.Get()) grade->StartClosing();
}

void PP_TapCrit::Awake() {
    RegisterScreenEffectShaders();
    Init(1);
}

void PP_TapCrit::OnEnable() {
    // Enabling begins the ordinary variant, so Init(2) has to come after it.
    Init(1);
    GodTapState = false;
}

void PP_TapCrit::Update() {
    const float dt = engine::Time::deltaTime();
    if (Step == 0) {
        WhiteTime += dt;
        if (WhiteTime >= _WhiteTimeMax) {
            LockPic.reset();
            CreatLockPic = true;
            // There is no return here: the frame that ends the wait already counts toward
            // ResumeTime and AlphaTime.
            Step = 1;
        }
    }
    if (Step != 1) return;
    ResumeTime = std::min(ResumeTime + dt, _ResumeTimeMax);
    AlphaTime += dt;
    if (AlphaTime >= _AlphaTimeMax) {
        AlphaTime = _AlphaTimeMax;
        ClearRun();
        setEnabled(false);
        return;
    }
    if (GodTapState)
        if (ColorCorrectionLookup_Own* grade = ColorCorrection.Get()) grade->setEnabled(true);
}

void PP_TapCrit::OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination,
                               engine::ImageEffectContext& ctx) {
    engine::Material& m = material();
    if (CreatLockPic) {
        LockPic = std::make_shared<engine::RenderTexture>(source.width(), source.height(), source.format());
        ctx.Blit(source, *LockPic);
        m.SetTexture("_LockTex", LockPic);
        CreatLockPic = false;
    }
    if (!LockPic || Step == 0) {
        ctx.Blit(source, destination);
        return;
    }
    // White falls from 0.5, slowly at first: halfway it is (1 - 0.125) * 0.5 = 0.4375. The
    // comparison also keeps a zero _ResumeTimeMax out of the division.
    const float white =
        ResumeTime < _ResumeTimeMax ? (1 - std::pow(ResumeTime / _ResumeTimeMax, 3.0f)) * 0.5f : 0.0f;
    m.SetFloat(kWhiteSet, white);
    m.SetFloat(kLockSet, 1 - std::pow(AlphaTime / _AlphaTimeMax, 2.5f));
    ctx.Blit(source, destination, m);
}
