#pragma once
#include "engine/core/World.h"
#include "engine/render/RenderBackend.h"

namespace engine {

// Turns the world into a draw list once per frame (in the render phase) and hands it to a backend.
class SceneRenderer : public WorldSystem {
public:
    explicit SceneRenderer(RenderBackend& backend) : backend_(backend) {}
    void Render(World& world) override;
    static FrameView BuildFrame(const World& world, int width, int height);
    const FrameView& lastFrame() const { return last_; }

private:
    RenderBackend& backend_;
    FrameView last_;
};

}  // namespace engine
