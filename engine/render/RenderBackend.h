#pragma once
#include <string>

#include "engine/render/RenderTypes.h"

namespace engine {

class Material;
class RenderTexture;

// One full-screen draw of an image effect: `source` over the whole of `destination`, either copied
// or through pass `pass` of the material's (image) shader with its properties set.
struct BlitRequest {
    const RenderTexture* source = nullptr;
    RenderTexture* destination = nullptr;
    const Material* material = nullptr;  // null: a plain copy
    int pass = 0;
    const RenderTexture* depth = nullptr;  // the camera's depth texture, when it renders one
};

// Draws a prepared frame. The world builds the FrameView; the backend only rasterises it.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void DrawFrame(const FrameView& frame) = 0;
    virtual bool SaveScreenshot(const std::string& pngPath) = 0;  // the last drawn frame
    virtual bool IsHeadless() const = 0;

    // Image effects: the scene is drawn into a texture (with `depth` as its readable depth buffer,
    // or a private one when null), effects blit between textures, and the last one is shown as the
    // frame (screenshots then read it). A backend without textures draws the frame as it is.
    virtual void DrawFrameTo(const FrameView& frame, RenderTexture& /*color*/, RenderTexture* /*depth*/) {
        DrawFrame(frame);
    }
    virtual void Blit(const BlitRequest&) {}
    virtual void Present(const RenderTexture&) {}
};

}  // namespace engine
