#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTypes.h"

namespace engine {

// A ribbon left behind by a moving object. Each frame (after LateUpdate) the object's position
// becomes a new point once it is `minVertexDistance` from the last one; points live `time` scaled
// seconds. Width and colour run from the head (start) to the oldest point (end) by age.
class TrailRenderer : public Behaviour {
public:
    float time = 5;
    float startWidth = 1;
    float endWidth = 0;
    float widthMultiplier = 1;
    glm::vec4 startColor{1.f};
    glm::vec4 endColor{1, 1, 1, 0};
    float minVertexDistance = 0.1f;
    bool emitting = true;  // false: no new points, the old ones still age out
    Material material{"Unlit/Transparent"};

    // Forgets every point: the trail starts again from where the object is.
    void Clear();
    int positionCount() const { return int(points_.size()); }
    glm::vec3 GetPosition(int index) const;  // oldest first; the origin when out of range

    // The ribbon faces along `forward` (its flat side looking that way) instead of at the camera.
    void SetForwardOverride(const glm::vec3& forward);
    void ClearForwardOverride() { hasForwardOverride_ = false; }
    bool hasForwardOverride() const { return hasForwardOverride_; }
    const glm::vec3& forwardOverride() const { return forwardOverride_; }

    // The ribbon in world space: the stored points and the object's current position as the head.
    bool BuildRibbon(const RibbonFacing& cameraFacing, RibbonDraw& out) const;

protected:
    void LateUpdate() override;

private:
    struct Point {
        glm::vec3 position;
        double born;  // scaled seconds
    };
    std::vector<Point> points_;
    glm::vec3 lastPoint_{0.f};  // where the newest point was made, also once it has aged out
    bool hasLastPoint_ = false;
    glm::vec3 forwardOverride_{0, 0, 1};
    bool hasForwardOverride_ = false;
};

}  // namespace engine
