#include "ui/RenderDepthMap.h"

#include "engine/render/Camera.h"
#include "engine/resource/TypeRegistry.h"
#include "ui/ScreenEffectShaders.h"

REGISTER_COMPONENT(RenderDepthMap, FIELD(mat));

namespace {
const int kNear = engine::Material::PropertyToID("_Near");
const int kFar = engine::Material::PropertyToID("_Far");
}  // namespace

void RenderDepthMap::Awake() {
    RegisterScreenEffectShaders();
}

void RenderDepthMap::Start() {
    if (engine::Camera* camera = engine::Camera::main())
        camera->depthTextureMode = engine::DepthTextureMode::Depth;
}

void RenderDepthMap::OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination,
                                   engine::ImageEffectContext& ctx) {
    // The pass turns stored depth back into distance with the clip planes of the camera it runs on.
    mat.SetFloat(kNear, ctx.camera().nearClipPlane);
    mat.SetFloat(kFar, ctx.camera().farClipPlane);
    ctx.Blit(source, destination, mat);
}
