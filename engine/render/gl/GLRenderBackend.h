#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

// OpenGL 3.3 core renderer of the primitive meshes: one directional light plus ambient.
// Each frame is drawn into an offscreen target and copied to the window, so the last frame stays
// readable for screenshots after the buffers are swapped.
class GLRenderBackend final : public RenderBackend {
public:
    // Needs a current 3.3 core context. Null (and logged) if the shader does not build.
    static std::unique_ptr<GLRenderBackend> Create();
    ~GLRenderBackend() override;  // the context must still be current

    GLRenderBackend(const GLRenderBackend&) = delete;
    GLRenderBackend& operator=(const GLRenderBackend&) = delete;

    void DrawFrame(const FrameView& frame) override;  // into the window's framebuffer; a 0 size draws nothing
    bool SaveScreenshot(const std::string& pngPath) override;
    bool IsHeadless() const override { return false; }

private:
    struct GpuMesh {
        unsigned int vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
        int indexCount = 0;
    };
    struct Uniforms {
        int model = -1, normalMatrix = -1, viewProjection = -1, outwardIsFront = -1, color = -1,
            lightDirection = -1, lightColor = -1, lightIntensity = -1, ambient = -1;
    };

    GLRenderBackend() = default;
    bool Init();
    void ResizeTarget(int width, int height);
    void DrawItem(const engine::DrawItem& item, const glm::mat4& viewProjection);

    GpuMesh meshes_[6];
    unsigned int program_ = 0;
    Uniforms uniforms_;
    unsigned int framebuffer_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
    int targetWidth_ = 0, targetHeight_ = 0;
    bool hasFrame_ = false;
    std::vector<const engine::DrawItem*> transparent_;  // reused each frame
};

}  // namespace engine
