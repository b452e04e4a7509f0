#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// Unit shapes every renderer knows. Sizes: Box 1x1x1 centred; Sphere diameter 1; Capsule height 2,
// radius 0.5, along y; Cylinder height 2, diameter 1, along y; Plane 10x10 in x/z facing +y;
// Quad 1x1 in x/y facing -z.
enum class PrimitiveMesh { Box, Sphere, Capsule, Cylinder, Plane, Quad };

struct DrawItem {
    PrimitiveMesh mesh;
    glm::mat4 model;
    glm::vec4 color;
};

// Everything a backend needs for one frame. `view` may contain a reflection (the world is
// left-handed), so backends must not cull by winding.
struct FrameView {
    int width = 0, height = 0;  // drawable size in pixels
    glm::mat4 view{1.f}, projection{1.f};
    glm::vec4 clearColor{0.1f, 0.1f, 0.12f, 1.f};
    glm::vec3 lightDirection{0.3f, -1.f, 0.5f};  // direction the light travels, world space
    glm::vec3 lightColor{1.f};
    float lightIntensity = 1.f;
    float ambientIntensity = 0.35f;
    std::vector<DrawItem> items;
};

}  // namespace engine
