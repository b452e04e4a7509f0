#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct UiRenderList;

// Unit shapes every renderer knows. Sizes: Box 1x1x1 centred; Sphere diameter 1; Capsule height 2,
// radius 0.5, along y; Cylinder height 2, diameter 1, along y; Plane 10x10 in x/z facing +y;
// Quad 1x1 in x/y facing -z.
enum class PrimitiveMesh { Box, Sphere, Capsule, Cylinder, Plane, Quad };
// How finely a backend builds the round shapes: the smaller on screen, the fewer triangles it needs.
enum class MeshDetail { Full, Coarse, Low };

// One mesh with the look its material gives it. Which of these a shader reads is up to the
// shader; the defaults stand for a property the material does not set.
struct DrawItem {
    PrimitiveMesh mesh;
    glm::mat4 model;
    glm::vec4 color;                      // "_Color"; alpha below 1 blends
    std::string shader{};                 // empty: the default lit shader
    glm::vec4 rimColor{1.f};              // "_RimColor"
    float rimStrength = 0.f;              // "_RimStrongth"
    glm::vec4 outlineColor{0, 0, 0, 1};   // "_OutLineColor"
    float outlineWidth = 0.02f;           // "_OutLineWidth", world units
    std::string mainTexture{};            // "_MainTex" resource path; empty: none
    glm::vec4 mainTextureST{1, 1, 0, 0};  // scale xy, offset zw
    float grayLine = 1.f;                 // "_GrayLine": 0 grey, 1 full colour
};

// A line or trail as a camera-facing (or override-facing) strip of triangles, built on the CPU:
// vertices come in pairs, one either side of each point, in world space.
struct RibbonVertex {
    glm::vec3 position;
    glm::vec4 color;
    glm::vec2 uv;  // u along the line (texture scale and offset applied), v across it
};

struct RibbonDraw {
    std::vector<RibbonVertex> vertices;  // a triangle strip
    std::string shader{};
    std::string texture{};  // resource path; empty: plain white
};

// A particle: a camera-facing square, added onto what is behind it.
struct Billboard {
    glm::vec3 position;  // centre, world space
    float size;          // world units across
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
    std::vector<RibbonDraw> ribbons{};  // lines and trails, drawn blended after the meshes
    std::vector<Billboard> billboards{};  // particles, drawn last
    const UiRenderList* ui = nullptr;  // the interface, over everything (after image effects); this frame only
    int samples = 1;  // per pixel of the scene (multisampling); the interface is drawn after, with one
};

}  // namespace engine
