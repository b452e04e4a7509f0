#pragma once
#include <memory>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class Camera;
class RenderBackend;

// What an image effect may do while it renders: blit, borrow temporary textures, read depth.
class ImageEffectContext {
public:
    ImageEffectContext(RenderBackend& backend, RenderTexturePool& pool, Camera& camera,
                       std::shared_ptr<RenderTexture> depth, int width, int height)
        : backend_(backend),
          pool_(pool),
          camera_(camera),
          depth_(std::move(depth)),
          width_(width),
          height_(height) {}

    // Draws `source` over the whole of `destination`: a plain copy, or through pass `pass` of the
    // material's shader. An unknown shader or pass is logged once and copies plainly instead.
    void Blit(const RenderTexture& source, RenderTexture& destination);
    void Blit(const RenderTexture& source, RenderTexture& destination, const Material& material,
              int pass = 0);
    void Blit(const RenderTexture& source, RenderTexture& destination, std::string_view shader, int pass = 0);

    std::shared_ptr<RenderTexture> GetTemporary(int width, int height,
                                                RenderTextureFormat format = RenderTextureFormat::Default) {
        return pool_.Get(width, height, format);
    }
    void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) { pool_.Release(texture); }

    // The scene's depth, when the camera asks for it (Camera::depthTextureMode); else null.
    const std::shared_ptr<RenderTexture>& depthTexture() const { return depth_; }
    Camera& camera() const { return camera_; }
    int width() const { return width_; }  // of the rendered frame, in pixels
    int height() const { return height_; }

private:
    RenderBackend& backend_;
    RenderTexturePool& pool_;
    Camera& camera_;
    std::shared_ptr<RenderTexture> depth_;
    int width_, height_;
};

// A full-screen effect on a camera's object. Every rendered frame, the enabled effects of the
// camera run in component order: each gets the frame so far as `source` and writes the frame to
// pass on into `destination` (what it leaves unwritten stays undefined).
class ImageEffect : public Behaviour {
public:
    virtual void OnRenderImage(RenderTexture& source, RenderTexture& destination,
                               ImageEffectContext& ctx) = 0;

    // Every backend we have runs image effects; kept so effects can ask as they expect to.
    static bool supportsImageEffects() { return true; }
};

}  // namespace engine
