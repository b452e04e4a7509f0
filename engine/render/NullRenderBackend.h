#pragma once
#include <cstdint>

#include "engine/render/RenderBackend.h"

namespace engine {

// Headless stand-in: draws nothing, but counts what it was given so tests can see frames go by.
class NullRenderBackend final : public RenderBackend {
public:
    void DrawFrame(const FrameView& frame) override;
    bool SaveScreenshot(const std::string& pngPath) override;  // always false: there are no pixels
    bool IsHeadless() const override { return true; }

    int64_t framesDrawn() const { return framesDrawn_; }
    int64_t itemsDrawn() const { return itemsDrawn_; }  // over all frames
    size_t lastFrameItems() const { return lastFrameItems_; }

private:
    int64_t framesDrawn_ = 0;
    int64_t itemsDrawn_ = 0;
    size_t lastFrameItems_ = 0;
};

}  // namespace engine
