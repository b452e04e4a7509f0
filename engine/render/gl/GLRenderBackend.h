#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/DrawBatches.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/gl/GLTextures.h"

namespace engine {

class Material;
struct Shader;

// OpenGL 3.3 core renderer of the primitive meshes: one directional light plus ambient, the
// surface shaders of the Shaders registry, line and trail ribbons, and image-effect passes.
// Each frame is drawn into an offscreen target and copied to the window, so the last frame stays
// readable for screenshots after the buffers are swapped. A frame that asks for samples is drawn
// into a multisampled target first and resolved into that one (the window itself never needs
// multisample buffers). Scenes drawn into textures for image effects are not multisampled.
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
    void DrawFrameTo(const FrameView& frame, RenderTexture& color, RenderTexture* depth) override;
    void Blit(const BlitRequest& request) override;
    void Present(const RenderTexture& frame) override;  // then screenshots read it
    // The window's drawable size and where in it the frame's lower left corner goes; the rest of
    // the window is shown black. Unset, the frame fills the window from its lower left corner.
    void SetWindowArea(int drawableWidth, int drawableHeight, int frameX, int frameY);

private:
    struct GpuMesh {
        unsigned int vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
        int indexCount = 0;
    };
    struct Instance;
    struct Uniforms {
        int viewProjection = -1, lightDirection = -1, lightColor = -1, lightIntensity = -1, ambient = -1;
        int eye = -1, unlit = -1, toon = -1, rim = -1, grayLineOn = -1, outwardIsFront = -1;
    };
    struct ImagePassProgram {
        unsigned int program = 0;  // 0: it did not build
        int mainTex = -1, texelSize = -1, depth = -1;
    };

    GLRenderBackend() = default;
    bool Init();
    void ResizeTarget(int width, int height);
    // The multisampled target the scene is drawn into when the frame asks for samples; false to
    // draw without (one sample asked, or the driver cannot).
    bool ResizeMultisampleTarget(int width, int height, int samples);
    // Meshes go in instanced batches (DrawPlan): one upload of every instance per frame, then one
    // draw per batch (two with the outline hull).
    void UploadInstances(const FrameView& frame);
    void BindInstances(const GpuMesh& mesh, size_t firstInstance);
    void DrawInstanced(const FrameView& frame, const DrawBatch& batch, bool outwardIsFrontUnmirrored);
    void DrawScene(const FrameView& frame);  // into the bound frame buffer
    void DrawRibbons(const FrameView& frame, const glm::mat4& viewProjection);
    void ShowFrame(int width, int height);  // the offscreen target to the window
    static ImagePassProgram BuildImagePass(const Shader& shader, int pass);
    const ImagePassProgram* ImagePassFor(const std::string& shaderName, int pass);  // null: cannot run
    void RunImagePass(const ImagePassProgram& pass, const RenderTexture& source, unsigned int framebuffer,
                      int width, int height, const Material* material, const RenderTexture* depth);

    static constexpr int kMeshes = 18;  // each primitive at full detail, then coarse, then low
    GpuMesh meshes_[kMeshes];
    unsigned int program_ = 0;
    Uniforms uniforms_;
    struct OutlineProgram {
        unsigned int program = 0;
        int viewProjection = -1, outwardIsFront = -1;
    };
    OutlineProgram outlinePrograms_[2];  // culled solids; shapes drawn from both sides (facing test)
    unsigned int framebuffer_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
    int targetWidth_ = 0, targetHeight_ = 0;
    unsigned int msaaFramebuffer_ = 0, msaaColorBuffer_ = 0, msaaDepthBuffer_ = 0;
    int msaaWidth_ = 0, msaaHeight_ = 0, msaaSamples_ = 0;
    bool msaaComplete_ = false;
    bool hasFrame_ = false;
    int windowWidth_ = 0, windowHeight_ = 0, frameX_ = 0, frameY_ = 0;
    unsigned int instanceBuffer_ = 0;
    DrawPlan plan_;                    // reused each frame
    std::vector<Instance> instances_;  // the frame's instances, in plan order
    std::unique_ptr<GLTextures> textures_;
    unsigned int ribbonProgram_ = 0, ribbonVertexArray_ = 0, ribbonVertexBuffer_ = 0;
    int ribbonViewProjection_ = -1;
    unsigned int emptyVertexArray_ = 0;  // full-screen passes make their vertices in the shader
    ImagePassProgram copyPass_;
    std::map<std::pair<std::string, int>, ImagePassProgram> imagePasses_;
    int imagePassGeneration_ = -1;
    unsigned int sceneDepthBuffer_ = 0;  // depth of scenes drawn into textures that need no readable depth
    int sceneDepthWidth_ = 0, sceneDepthHeight_ = 0;
};

}  // namespace engine
