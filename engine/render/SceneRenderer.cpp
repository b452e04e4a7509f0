/*
 * Gathers the world's visible objects into a FrameView and gets it onto the screen. Render builds
 * the frame from the main camera and light, then either lets the backend draw it directly or, when
 * the camera has enabled image effects, draws it into a pooled texture and runs the effects as a
 * chain. The pool's EndFrame comes last, after the chain has given its textures back.
 */
#include "engine/render/SceneRenderer.h"

#include "engine/anim/ParticleEmitter.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Resolved once at start-up, so building an item looks properties up by id instead of by name.
const int kColor = Material::PropertyToID("_Color");
const int kRimColor = Material::PropertyToID("_RimColor");
const int kRimStrongth = Material::PropertyToID("_RimStrongth");
const int kOutLineColor = Material::PropertyToID("_OutLineColor");
const int kOutLineWidth = Material::PropertyToID("_OutLineWidth");
const int kGrayLine = Material::PropertyToID("_GrayLine");

// The look of a mesh from its first material; properties it does not set keep DrawItem's defaults.
DrawItem ItemFor(const MeshRenderer& r, PrimitiveMesh mesh) {
    const Material& m = r.material;
    // Colour, and rim strength below, are read without asking HasProperty, so when unset they take
    // what the getters return rather than DrawItem's default.
    DrawItem item{mesh, r.transform()->localToWorldMatrix(), m.GetColor(kColor)};
    item.shader = m.shader;
    if (m.HasProperty(kRimColor)) item.rimColor = m.GetColor(kRimColor);
    item.rimStrength = m.GetFloat(kRimStrongth);
    if (m.HasProperty(kOutLineColor)) item.outlineColor = m.GetColor(kOutLineColor);
    if (m.HasProperty(kOutLineWidth)) item.outlineWidth = m.GetFloat(kOutLineWidth);
    item.mainTexture = m.mainTexture();
    item.mainTextureST = glm::vec4(m.mainTextureScale(), m.mainTextureOffset());
    if (m.HasProperty(kGrayLine)) item.grayLine = m.GetFloat(kGrayLine);
    return item;
}

// Layer n is bit n of the mask: with cullingMask 5 (bits 0 and 2), layer 2 tests 5 & 4 and is
// drawn, layer 3 tests 5 & 8 and is not.
bool Drawn(const Behaviour& r, const Camera& camera) {
    return r.isActiveAndEnabled() && (camera.cullingMask & (1 << r.gameObject()->layer())) != 0;
}

}  // namespace

FrameView SceneRenderer::BuildFrame(const World& world, int width, int height) {
    FrameView frame;
    frame.width = width;
    frame.height = height;
    frame.ambientIntensity = RenderSettings::ambientIntensity();
    if (Light* light = Light::main()) {
        frame.lightDirection = light->transform()->forward();
        frame.lightColor = glm::vec3(light->color);
        frame.lightIntensity = light->intensity;
    }
    // Fetched before the camera check, so the interface still shows in a scene without a camera.
    // Only the address is kept.
    if (UiSystem* ui = world.FindService<UiSystem>()) frame.ui = &ui->BuildRenderList(width, height);
    Camera* camera = Camera::main();
    if (!camera) return frame;  // nothing to look through: just the clear colour
    frame.clearColor = camera->backgroundColor;
    frame.view = camera->viewMatrix();
    frame.projection = camera->projectionMatrix(float(width) / float(height > 0 ? height : 1));
    frame.samples = PostProcessing::SamplesFor(*camera);
    for (MeshRenderer* r : world.FindObjectsOfType<MeshRenderer>()) {
        if (!Drawn(*r, *camera)) continue;
        PrimitiveMesh mesh;
        if (!r->primitive(mesh)) continue;
        frame.items.push_back(ItemFor(*r, mesh));
    }
    const Transform* eye = camera->transform();
    // An orthographic camera sees along parallel rays, so one direction serves every point; with
    // perspective each ribbon point turns towards the eye position instead.
    const RibbonFacing facing{eye->position(), -eye->forward(), !camera->orthographic};
    // Reused after being moved from, so BuildRibbon has to set every field when it returns true.
    RibbonDraw ribbon;
    for (LineRenderer* line : world.FindObjectsOfType<LineRenderer>())
        if (Drawn(*line, *camera) && line->BuildRibbon(facing, ribbon))
            frame.ribbons.push_back(std::move(ribbon));
    for (TrailRenderer* trail : world.FindObjectsOfType<TrailRenderer>())
        if (Drawn(*trail, *camera) && trail->BuildRibbon(facing, ribbon))
            frame.ribbons.push_back(std::move(ribbon));
    for (ParticleEmitter* emitter : world.FindObjectsOfType<ParticleEmitter>()) {
        if (!Drawn(*emitter, *camera)) continue;
        for (const ParticleEmitter::Particle& p : emitter->particles())
            frame.billboards.push_back({p.position, emitter->startSize, emitter->ColorOf(p)});
    }
    return frame;
}

void SceneRenderer::Render(World& world) {
    last_ = BuildFrame(world, Screen::width(), Screen::height());
    Camera* camera = Camera::main();
    // Handles rather than raw pointers: an effect may destroy or disable a later one while the
    // chain runs, which the loop tests again before each call.
    std::vector<Handle<ImageEffect>> effects;
    if (camera)
        for (ImageEffect* e : camera->gameObject()->GetComponents<ImageEffect>())
            if (e->isActiveAndEnabled()) effects.emplace_back(e);
    if (effects.empty())
        backend_.DrawFrame(last_);
    else
        RenderWithEffects(world, *camera, effects);
    if (auto* pool = world.FindService<RenderTexturePool>()) pool->EndFrame();
}

void SceneRenderer::RenderWithEffects(World& world, Camera& camera,
                                      const std::vector<Handle<ImageEffect>>& effects) {
    RenderTexturePool& pool = world.Service<RenderTexturePool>();
    const int width = last_.width, height = last_.height;
    const std::shared_ptr<RenderTexture> scene = pool.Get(width, height, RenderTextureFormat::Default);
    const std::shared_ptr<RenderTexture> depth = camera.depthTextureMode == DepthTextureMode::Depth
                                                     ? pool.Get(width, height, RenderTextureFormat::Depth)
                                                     : nullptr;
    backend_.DrawFrameTo(last_, *scene, depth.get());
    ImageEffectContext ctx(backend_, pool, camera, depth, width, height);
    // Each effect reads what the one before wrote; the scene texture stays until the end, since
    // effects may still hold on to it.
    std::shared_ptr<RenderTexture> source = scene;
    for (const Handle<ImageEffect>& effect : effects) {
        if (!effect || !effect->isActiveAndEnabled()) continue;  // an earlier effect switched it off
        // Taken before the source is given back, so an effect never reads and writes the same
        // texture. With three effects the images go scene, A, B, A: A is free again once the
        // second effect has read it.
        std::shared_ptr<RenderTexture> destination = pool.Get(width, height, RenderTextureFormat::Default);
        effect->OnRenderImage(*source, *destination, ctx);
        if (source != scene) pool.Release(source);
        source = std::move(destination);
    }
    backend_.Present(*source);
    // When every effect was skipped the source is still the scene, which must go back to the pool
    // just once.
    if (source != scene) pool.Release(source);
    pool.Release(scene);
    if (depth) pool.Release(depth);
}

}  // namespace engine
