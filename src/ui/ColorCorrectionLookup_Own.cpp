/*
 * Draws the colour grade as an image effect and fades it out on request. StartClosing saves the
 * three settings that the fade changes, Update lowers the strength and finally restores them and
 * disables the component, and OnRenderImage hands the current strength to the material.
 */
#include "ui/ColorCorrectionLookup_Own.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/resource/TypeRegistry.h"
#include "ui/ScreenEffectShaders.h"

REGISTER_COMPONENT(ColorCorrectionLookup_Own, FIELD(LookupTexture), FIELD(Remain), FIELD(BaseRemain),
                   FIELD(CloseTime));

namespace {
const int kRemain = engine::Material::PropertyToID("_Remain");
const int kHasLookup = engine::Material::PropertyToID("_HasClut");
}  // namespace

void ColorCorrectionLookup_Own::Awake() {
    RegisterScreenEffectShaders();
}

void ColorCorrectionLookup_Own::StartClosing() {
    // A grade that is off has nothing to fade; closing it then would cut its next run short.
    if (isClosing || !isActiveAndEnabled()) return;
    sceneRemain_ = Remain;
    sceneBaseRemain_ = BaseRemain;
    sceneCloseTime_ = CloseTime;
    // A negative BaseRemain means the fade starts from the present strength.
    if (BaseRemain < 0) BaseRemain = Remain;
    isClosing = true;
}

void ColorCorrectionLookup_Own::Update() {
    if (!isClosing) return;
    // Runs at double speed: with CloseTime and BaseRemain at 1, Remain is 0.5 after 0.25 seconds.
    CloseTime -= 2 * engine::Time::deltaTime();
    Remain = CloseTime * BaseRemain;
    if (CloseTime >= 0) return;
    isClosing = false;
    // The saved values replace the negative Remain of the last step before the grade goes off.
    Remain = sceneRemain_;
    BaseRemain = sceneBaseRemain_;
    CloseTime = sceneCloseTime_;
    setEnabled(false);
}

void ColorCorrectionLookup_Own::OnRenderImage(engine::RenderTexture& source,
                                              engine::RenderTexture& destination,
                                              engine::ImageEffectContext& ctx) {
    Remain = std::clamp(Remain, 0.0f, 2.0f);
    material_.SetFloat(kRemain, Remain);
    material_.SetFloat(kHasLookup, LookupTexture.empty() ? 0.0f : 1.0f);
    // The texture is set again only when the path has changed.
    if (!LookupTexture.empty() && material_.GetTexture("_ClutTex") != LookupTexture)
        material_.SetTexture("_ClutTex", LookupTexture);
    ctx.Blit(source, destination, material_);
}
