// Opens a window, draws a lit box and sphere on a plane with a red marker up and to the right,
// and saves the frame as a PNG for gl_smoke_check.
#include <cstdio>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/gl/GLRenderBackend.h"

using namespace engine;

namespace {

glm::mat4 Place(glm::vec3 position, glm::vec3 scale = glm::vec3(1)) {
    return glm::scale(glm::translate(glm::mat4(1), position), scale);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gl_smoke out.png\n");
        return 2;
    }
    SdlWindow window;
    if (!window.Create("gl_smoke", 270, 480, false)) return 1;
    auto backend = GLRenderBackend::Create();
    if (!backend) return 1;

    FrameView frame;
    const glm::ivec2 size = window.DrawableSize();
    frame.width = size.x;
    frame.height = size.y;
    // The world is left-handed: a right-handed look-at mirrored in x puts +x on the right.
    const glm::vec3 eye(0, 4, -8), target(0, 0.5f, 0);
    frame.view = glm::scale(glm::mat4(1), glm::vec3(-1, 1, 1)) * glm::lookAt(eye, target, glm::vec3(0, 1, 0));
    frame.projection = glm::perspective(glm::radians(60.f), float(size.x) / float(size.y), 0.3f, 100.f);
    frame.items = {
        {PrimitiveMesh::Plane, Place({0, 0, 0}), {0.55f, 0.55f, 0.55f, 1}},
        {PrimitiveMesh::Box, Place({0, 0.5f, 0}), {0.9f, 0.6f, 0.2f, 1}},
        {PrimitiveMesh::Sphere, Place({-1.5f, 0.5f, 1}), {0.2f, 0.4f, 0.9f, 1}},
        {PrimitiveMesh::Sphere, Place({1.8f, 3, 2}, glm::vec3(0.6f)), {1, 0, 0, 1}},
    };

    for (int i = 0; i < 3 && window.PollEvents(); ++i) {
        backend->DrawFrame(frame);
        window.SwapBuffers();
    }
    const bool saved = backend->SaveScreenshot(argv[1]);
    backend.reset();  // needs the context
    window.Destroy();
    return saved ? 0 : 1;
}
