#include "engine/render/SceneRenderer.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"

namespace engine {

FrameView SceneRenderer::BuildFrame(const World& world, int width, int height) {
    FrameView frame;
    frame.width = width;
    frame.height = height;
    frame.ambientIntensity = RenderSettings::ambientIntensity();
    if (Light* light = Light::main()) {
        frame.lightDirection = light->transform()->forward();
        frame.lightColor = glm::vec3(light->color);
        frame.lightIntensity = light->intensity;
    }
    Camera* camera = Camera::main();
    if (!camera) return frame;  // nothing to look through: just the clear colour
    frame.clearColor = camera->backgroundColor;
    frame.view = camera->viewMatrix();
    frame.projection = camera->projectionMatrix(float(width) / float(height > 0 ? height : 1));
    for (MeshRenderer* r : world.FindObjectsOfType<MeshRenderer>()) {
        if (!r->enabled()) continue;
        if ((camera->cullingMask & (1 << r->gameObject()->layer())) == 0) continue;
        PrimitiveMesh mesh;
        if (!r->primitive(mesh)) continue;
        frame.items.push_back({mesh, r->transform()->localToWorldMatrix(), r->material.color()});
    }
    return frame;
}

void SceneRenderer::Render(World& world) {
    last_ = BuildFrame(world, Screen::width(), Screen::height());
    backend_.DrawFrame(last_);
}

}  // namespace engine
