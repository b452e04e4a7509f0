#pragma once
#include <vector>

#include "engine/core/World.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Camera;
class ImageEffect;

// Turns the world into a draw list once per frame (in the render phase) and hands it to a backend:
// meshes of active, enabled renderers on the main camera's layers, lines and trails as ribbons
// facing that camera, then the camera's image effects. Shadow casting stays data: no shadows are drawn.
class SceneRenderer : public WorldSystem {
public:
    explicit SceneRenderer(RenderBackend& backend) : backend_(backend) {}
    void Render(World& world) override;
    static FrameView BuildFrame(const World& world, int width, int height);
    const FrameView& lastFrame() const { return last_; }

private:
    // The scene into a texture, the camera's enabled effects in component order, the last result shown.
    void RenderWithEffects(World& world, Camera& camera, const std::vector<Handle<ImageEffect>>& effects);

    RenderBackend& backend_;
    FrameView last_;
};

}  // namespace engine
