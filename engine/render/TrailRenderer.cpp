/*
 * Records where an object has been and turns that into a ribbon. LateUpdate drops expired points
 * and adds new ones; BuildRibbon, called while the frame is built, computes width and colour from
 * each point's age and leaves the strip's geometry to LineRenderer::BuildStrip.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/resource/TypeRegistry.h"

namespace engine {

glm::vec3 TrailRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? points_[size_t(index)].position : glm::vec3(0.f);
}

void TrailRenderer::SetForwardOverride(const glm::vec3& forward) {
    // A zero vector cannot be normalised; the previous facing stays in force.
    if (glm::length(forward) <= 0.f) return;
    forwardOverride_ = glm::normalize(forward);
    hasForwardOverride_ = true;
}

void TrailRenderer::Clear() {
    points_.clear();
    hasLastPoint_ = false;
}

void TrailRenderer::LateUpdate() {
    const double now = Time::timeAsDouble();
    // Comes before the emitting test, so a trail that was switched off still fades away.
    std::erase_if(points_, [&](const Point& p) { return now - p.born > double(time); });
    if (!emitting) return;
    const glm::vec3 here = transform()->position();
    // Measured from the last point made, not from the last frame: at 0.04 per frame and a minimum
    // of 0.1, the third frame (0.12) adds a point.
    if (hasLastPoint_ && glm::distance(lastPoint_, here) < minVertexDistance) return;
    points_.push_back({here, now});
    lastPoint_ = here;
    hasLastPoint_ = true;
}

bool TrailRenderer::BuildRibbon(const RibbonFacing& cameraFacing, RibbonDraw& out) const {
    if (points_.empty() || time <= 0) return false;
    const double now = Time::timeAsDouble();
    const auto point = [&](const glm::vec3& position, double born) {
        // With time 5, a point born 2 seconds ago has age 0.4, so the default width 1 to 0 gives
        // 0.6. The early return keeps the divisor above zero.
        const float age = std::clamp(float((now - born) / double(time)), 0.f, 1.f);
        return RibbonPoint{position, glm::mix(startWidth, endWidth, age) * widthMultiplier,
                           glm::mix(startColor, endColor, age), age};
    };
    // Head first, so `along` (the age) grows towards the tail like the texture.
    std::vector<RibbonPoint> ribbon;
    ribbon.reserve(points_.size() + 1);
    // Joins the ribbon to the object between stored points. Without emission it ends at the newest
    // stored point.
    if (emitting) ribbon.push_back(point(transform()->position(), now));
    for (auto it = points_.rbegin(); it != points_.rend(); ++it)
        ribbon.push_back(point(it->position, it->born));

    RibbonFacing facing = cameraFacing;
    if (hasForwardOverride_) {
        facing.towardsEye = false;
        facing.direction = forwardOverride_;
    }
    out.vertices.clear();
    LineRenderer::BuildStrip(ribbon, facing, material.mainTextureScale(), material.mainTextureOffset(),
                             out.vertices);
    out.shader = material.shader;
    out.texture = material.mainTexture();
    return !out.vertices.empty();
}

}  // namespace engine

REGISTER_COMPONENT_NAMED(engine::TrailRenderer, "TrailRenderer", FIELD(time), FIELD(startWidth),
                         FIELD(endWidth), FIELD(widthMultiplier), FIELD(startColor), FIELD(endColor),
                         FIELD(minVertexDistance), FIELD(emitting), FIELD(material));
