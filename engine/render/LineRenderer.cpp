/*
 * Turns a polyline into the vertices of a flat strip facing the viewer. BuildRibbon brings the
 * points into world space, measures the line and gives each point its width, colour and fraction
 * of the length; BuildStrip then drops repeated points and pushes two vertices sideways from each
 * one left. BuildStrip uses no renderer state, so other ribbon sources can call it with their own
 * points.
 */
#include "engine/render/LineRenderer.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/resource/TypeRegistry.h"

namespace engine {

namespace {

constexpr float kSamePoint = 1e-6f;

// Any unit vector at right angles to `v`.
glm::vec3 Perpendicular(const glm::vec3& v) {
    // The cross product shrinks to nothing when the axis is nearly parallel to `v`, so a steep
    // unit vector is crossed with x instead of y.
    const glm::vec3 axis = std::abs(v.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::cross(v, axis));
}

}  // namespace

void LineRenderer::setPositionCount(int count) {
    positions.resize(size_t(count < 0 ? 0 : count), glm::vec3(0.f));
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions[size_t(index)] : glm::vec3(0.f);
}

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
    if (index >= 0 && index < positionCount()) positions[size_t(index)] = position;
}

bool LineRenderer::BuildRibbon(const RibbonFacing& facing, RibbonDraw& out) const {
    if (positions.size() < 2) return false;
    std::vector<glm::vec3> world(positions);
    if (!useWorldSpace)
        for (glm::vec3& p : world) p = transform()->TransformPoint(p);
    float total = 0;
    for (size_t i = 1; i < world.size(); ++i) total += glm::distance(world[i - 1], world[i]);
    // Also keeps the division by `total` below away from zero.
    if (total <= kSamePoint) return false;

    std::vector<RibbonPoint> points;
    points.reserve(world.size());
    float walked = 0;
    for (size_t i = 0; i < world.size(); ++i) {
        if (i > 0) walked += glm::distance(world[i - 1], world[i]);
        // By length, not by index: points at 0, 1 and 4 along a line give 0, 0.25 and 1, so widths
        // 1 to 3 make the middle point 1.5 wide.
        const float t = walked / total;
        points.push_back({world[i], glm::mix(startWidth, endWidth, t) * widthMultiplier,
                          glm::mix(startColor, endColor, t), t});
    }
    // BuildStrip appends, so vertices left from an earlier build must go first.
    out.vertices.clear();
    BuildStrip(points, facing, textureScale(), textureOffset(), out.vertices);
    out.shader = material.shader;
    out.texture = material.mainTexture();
    return !out.vertices.empty();
}

void LineRenderer::BuildStrip(const std::vector<RibbonPoint>& points, const RibbonFacing& facing,
                              const glm::vec2& textureScale, const glm::vec2& textureOffset,
                              std::vector<RibbonVertex>& out) {
    std::vector<const RibbonPoint*> kept;
    kept.reserve(points.size());
    // Compared with the last point kept, not the last one seen, so a run of tiny steps still
    // yields a point once it adds up.
    for (const RibbonPoint& p : points)
        if (kept.empty() || glm::distance(kept.back()->position, p.position) > kSamePoint) kept.push_back(&p);
    if (kept.size() < 2) return;
    out.reserve(out.size() + kept.size() * 2);
    for (size_t i = 0; i < kept.size(); ++i) {
        const RibbonPoint& p = *kept[i];
        // An end point stands in for its missing neighbour and so takes the direction of its only
        // segment; inner points take the direction between both neighbours.
        const glm::vec3 prev = kept[i > 0 ? i - 1 : i]->position;
        const glm::vec3 next = kept[i + 1 < kept.size() ? i + 1 : i]->position;
        const glm::vec3 tangent = glm::normalize(next - prev);
        const glm::vec3 towardsViewer = facing.towardsEye ? facing.eye - p.position : facing.direction;
        glm::vec3 side = glm::cross(tangent, towardsViewer);
        // Seen exactly along the line the ribbon has no face to show; any side will do.
        side = glm::length(side) > kSamePoint ? glm::normalize(side) : Perpendicular(tangent);
        const glm::vec3 half = side * (p.width * 0.5f);
        // With scale 2 and offset 0.25, the point halfway along gets u = 1.25.
        const float u = p.along * textureScale.x + textureOffset.x;
        out.push_back({p.position - half, p.color, {u, textureOffset.y}});
        out.push_back({p.position + half, p.color, {u, textureScale.y + textureOffset.y}});
    }
}

}  // namespace engine

REGISTER_COMPONENT_NAMED(engine::LineRenderer, "LineRenderer", FIELD(positions), FIELD(useWorldSpace),
                         FIELD(startColor), FIELD(endColor), FIELD(startWidth), FIELD(endWidth),
                         FIELD(widthMultiplier), FIELD(material));
