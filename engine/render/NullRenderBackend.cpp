#include "engine/render/NullRenderBackend.h"

namespace engine {

void NullRenderBackend::DrawFrame(const FrameView& frame) {
    ++framesDrawn_;
    lastFrameItems_ = frame.items.size();
    itemsDrawn_ += int64_t(frame.items.size());
}

bool NullRenderBackend::SaveScreenshot(const std::string&) {
    return false;
}

}  // namespace engine
