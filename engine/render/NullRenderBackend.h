#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

// The headless backend: draws nothing, but counts what it was given so tests can see frames go by.
class NullRenderBackend final : public RenderBackend {
public:
    void DrawFrame(const FrameView& frame) override;
    bool SaveScreenshot(const std::string& pngPath) override;  // always false: there are no pixels
    bool IsHeadless() const override { return true; }
    void DrawFrameTo(const FrameView& frame, RenderTexture& color, RenderTexture* depth) override;
    void Blit(const BlitRequest& request) override;
    void Present(const RenderTexture& frame) override;

    int64_t framesDrawn() const { return framesDrawn_; }
    int64_t itemsDrawn() const { return itemsDrawn_; }  // over all frames
    size_t lastFrameItems() const { return lastFrameItems_; }

    // What the last frame did with textures (ids of RenderTexture; 0 for none), so tests can
    // follow an image-effect chain without pixels.
    struct BlitRecord {
        int64_t source = 0, destination = 0;
        std::string shader;  // empty for a plain copy
        int pass = 0;
        int64_t depth = 0;
        bool operator==(const BlitRecord&) const = default;
    };
    int64_t lastSceneTarget() const { return lastSceneTarget_; }  // 0: drawn straight to the frame
    int64_t lastDepthTarget() const { return lastDepthTarget_; }
    const std::vector<BlitRecord>& lastBlits() const { return lastBlits_; }
    int64_t lastPresented() const { return lastPresented_; }

private:
    int64_t framesDrawn_ = 0;
    int64_t itemsDrawn_ = 0;
    size_t lastFrameItems_ = 0;
    int64_t lastSceneTarget_ = 0, lastDepthTarget_ = 0, lastPresented_ = 0;
    std::vector<BlitRecord> lastBlits_;
};

}  // namespace engine
