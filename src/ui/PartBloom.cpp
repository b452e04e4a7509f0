/*
 * Draws the glow as a chain of blits between temporary targets. Awake caches the property ids and
 * makes the material, both of which OnRenderImage relies on. Each frame the bright pass feeds a
 * loop in which every level blurs the one before it, an accumulator gathers the levels, and the
 * last pass mixes the sum with the untouched source.
 */
#include "ui/PartBloom.h"

#include <algorithm>

#include "engine/resource/TypeRegistry.h"
#include "ui/PostProcessBase.h"
#include "ui/ScreenEffectShaders.h"

REGISTER_COMPONENT(PartBloom, FIELD(samplerScale), FIELD(samplerRadius), FIELD(colorThreshold),
                   FIELD(bloomStrongth), FIELD(bloomColor), FIELD(bloomFactor), FIELD(bloomGlobal),
                   FIELD(BloomShader), FIELD(blurNum), FIELD(UseBloom));

using engine::Material;
using engine::RenderTextureFormat;

void PartBloom::InitPropertyToId() {
    _colorThreshold = Material::PropertyToID("_colorThreshold");
    _samplerScale = Material::PropertyToID("_samplerScale");
    _BlurTexTemp = Material::PropertyToID("_BlurTexTemp");
    _BlurTex = Material::PropertyToID("_BlurTex");
    _bloomColor = Material::PropertyToID("_bloomColor");
    _bloomFactor = Material::PropertyToID("_bloomFactor");
    _bloomGlobal = Material::PropertyToID("_bloomGlobal");
    _bloomStrongth = Material::PropertyToID("_bloomStrongth");
}

void PartBloom::Awake() {
    RegisterScreenEffectShaders();
    InitPropertyToId();
    mainCamera = gameObject()->GetComponent<engine::Camera>();
    // The blur smooths edges already; multi-sampling under it would only cost.
    if (engine::Camera* camera = mainCamera.Get()) camera->allowMSAA = false;
    // This class makes the material nowhere else, so a BloomShader changed after Awake is not
    // picked up.
    if (PostProcessBase::ShaderUsable(BloomShader))
        BloomMat.emplace(BloomShader);
    else
        PostProcessBase::ReportOnce("shader:" + BloomShader, "bloom on '" + gameObject()->name() +
                                                                 "' has no usable shader '" + BloomShader +
                                                                 "'; it draws nothing");
}

void PartBloom::OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination,
                              engine::ImageEffectContext& ctx) {
    // The camera draws into the frame the renderer hands over; it has no target of its own to clear.
    if (!UseBloom) {
        ctx.Blit(source, destination);
        return;
    }
    if (!BloomMat) return;
    Material& m = *BloomMat;
    const int w = ctx.width(), h = ctx.height();

    auto t = ctx.GetTemporary(w / 2, h / 2);
    m.SetColor(_colorThreshold, colorThreshold);
    m.SetFloat(_bloomGlobal, bloomGlobal);
    m.SetFloat(_bloomStrongth, bloomStrongth);
    ctx.Blit(source, *t, m, 0);

    auto a = ctx.GetTemporary(w / 4, h / 4, RenderTextureFormat::DefaultHDR);
    // At least one level, so that the accumulator always holds a blur before the final mix.
    const int levels = std::max(blurNum, 1);
    // For a 1920x1080 frame and two levels, t starts at 960x540, level 0 is 480x270 like the
    // accumulator, and level 1 is 240x135.
    for (int i = 0; i < levels; ++i) {
        auto d = ctx.GetTemporary(w >> (i + 2), h >> (i + 2), RenderTextureFormat::DefaultHDR);
        // The sampling distance grows with the level: scale 1 and radius 0.5 give 1, 1.5 and 2.
        m.SetFloat(_samplerScale, samplerScale + samplerRadius * float(i));
        ctx.Blit(*t, *d, m, 1);
        ctx.ReleaseTemporary(t);
        if (i == 0) {
            // The first level seeds the accumulator with a plain copy, as there is no earlier sum
            // to add to.
            ctx.Blit(*d, *a);
        } else {
            m.SetTexture(Material::PropertyName(_BlurTexTemp), d);
            // The sum needs a target of its own because the pass reads the old accumulator while
            // writing; the old one is given back right after.
            auto n = ctx.GetTemporary(w / 4, h / 4);
            ctx.Blit(*a, *n, m, 3);
            ctx.ReleaseTemporary(a);
            a = n;
        }
        // This level is the next one's input, so it is released a round later, or after the loop
        // for the last level.
        t = d;
    }

    m.SetTexture(Material::PropertyName(_BlurTex), a);
    m.SetColor(_bloomColor, bloomColor);
    m.SetFloat(_bloomFactor, bloomFactor);
    ctx.Blit(source, destination, m, 2);
    ctx.ReleaseTemporary(t);
    ctx.ReleaseTemporary(a);
}
