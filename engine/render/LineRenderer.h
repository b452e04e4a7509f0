#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTypes.h"

namespace engine {

// Which way a ribbon's flat side looks: towards the eye (each point on its own), or along one
// fixed direction (an orthographic camera's, or a trail's forward override).
struct RibbonFacing {
    glm::vec3 eye{0.f};
    glm::vec3 direction{0, 0, -1};  // from the ribbon towards the viewer, when not towards the eye
    bool towardsEye = true;
};

// One point of a ribbon before it is widened: where, how wide, what colour, and how far along
// (0 at the first point, 1 at the last) for the texture.
struct RibbonPoint {
    glm::vec3 position;
    float width;
    glm::vec4 color;
    float along;
};

// A polyline drawn as a flat ribbon that faces the camera. Width and colour run from the first
// point to the last along the line's length; the texture stretches once along it, then the
// material's "_MainTex" scale and offset apply.
class LineRenderer : public Behaviour {
public:
    std::vector<glm::vec3> positions{glm::vec3(0.f), glm::vec3(0, 0, 1)};
    bool useWorldSpace = true;  // else the points are in this object's local space
    glm::vec4 startColor{1.f};
    glm::vec4 endColor{1.f};
    float startWidth = 1;
    float endWidth = 1;
    float widthMultiplier = 1;
    Material material{"Unlit/Transparent"};

    int positionCount() const { return int(positions.size()); }
    void setPositionCount(int count);                        // new points start at the origin
    glm::vec3 GetPosition(int index) const;                  // the origin when out of range
    void SetPosition(int index, const glm::vec3& position);  // ignored when out of range
    void SetPositions(std::vector<glm::vec3> points) { positions = std::move(points); }

    // The material's main texture tiling and scroll, as the line's own.
    glm::vec2 textureScale() const { return material.mainTextureScale(); }
    void setTextureScale(const glm::vec2& s) { material.setMainTextureScale(s); }
    glm::vec2 textureOffset() const { return material.mainTextureOffset(); }
    void setTextureOffset(const glm::vec2& o) { material.setMainTextureOffset(o); }

    // The ribbon in world space; false when there is nothing to draw (fewer than two distinct points).
    bool BuildRibbon(const RibbonFacing& facing, RibbonDraw& out) const;

    // Widens points into a triangle strip (two vertices per point), `along` mapped through the
    // texture scale and offset. Points on top of their predecessor are skipped.
    static void BuildStrip(const std::vector<RibbonPoint>& points, const RibbonFacing& facing,
                           const glm::vec2& textureScale, const glm::vec2& textureOffset,
                           std::vector<RibbonVertex>& out);
};

}  // namespace engine
