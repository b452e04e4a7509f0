#pragma once
#include <string>

#include "engine/render/RenderTypes.h"

namespace engine {

// Draws a prepared frame. The world builds the FrameView; the backend only rasterises it.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void DrawFrame(const FrameView& frame) = 0;
    virtual bool SaveScreenshot(const std::string& pngPath) = 0;  // the last drawn frame
    virtual bool IsHeadless() const = 0;
};

}  // namespace engine
