/*
 * Records what each frame was asked to do instead of drawing it: running totals, plus the latest
 * frame's targets, blits and presented texture.
 */
#include "engine/render/NullRenderBackend.h"

#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

namespace engine {

void NullRenderBackend::DrawFrame(const FrameView& frame) {
    ++framesDrawn_;
    // Each frame starts a new record, so read the blits and the presented id before the next frame
    // is drawn.
    lastSceneTarget_ = lastDepthTarget_ = lastPresented_ = 0;
    lastBlits_.clear();
    lastFrameItems_ = frame.items.size();
    itemsDrawn_ += int64_t(frame.items.size());
}

void NullRenderBackend::DrawFrameTo(const FrameView& frame, RenderTexture& color, RenderTexture* depth) {
    // Must run first, since it zeroes the targets set below.
    DrawFrame(frame);
    lastSceneTarget_ = color.id();
    lastDepthTarget_ = depth ? depth->id() : 0;
}

void NullRenderBackend::Blit(const BlitRequest& request) {
    // Ids and the shader name are copied, so a record outlives the request's pointers.
    lastBlits_.push_back({request.source ? request.source->id() : 0,
                          request.destination ? request.destination->id() : 0,
                          request.material ? request.material->shader : std::string(), request.pass,
                          request.depth ? request.depth->id() : 0});
}

void NullRenderBackend::Present(const RenderTexture& frame) {
    lastPresented_ = frame.id();
}

bool NullRenderBackend::SaveScreenshot(const std::string&) {
    return false;
}

}  // namespace engine
