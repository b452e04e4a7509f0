#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <vector>

#include "engine/core/Layers.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// Whether a query sees trigger colliders; UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

struct RaycastHit {
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};  // of the surface hit, facing the ray's origin
    float distance = 0;     // from the ray's origin
    Collider* collider = nullptr;

    Transform* transform() const;
    Rigidbody* rigidbody() const;  // the body the collider belongs to, if any
};

// Scene queries and the settings shared by every world. Queries run against World::Current() and
// first bring every collider up to date with its transform (see autoSyncTransforms).
class Physics {
public:
    static constexpr int kAllLayers = LayerMask::kAllLayers;
    static constexpr int kDefaultRaycastLayers = ~(1 << LayerMask::kIgnoreRaycast);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static glm::vec3 gravity;        // (0, -9.81, 0) unless changed
    static bool queriesHitTriggers;  // true unless changed
    // True unless changed: every query first brings colliders up to date with their transforms,
    // which walks them all. Code casting many rays at once may switch it off, call
    // SyncTransforms() once and cast against that state (added or removed colliders still count).
    static bool autoSyncTransforms;

    // Nearest hit along the ray. A collider the ray starts inside is not hit.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider along the ray, one hit each, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
        int layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The same into `hits` (emptied first): code casting many rays keeps one list's room.
    static void RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           std::vector<RaycastHit>& hits, int layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the volume, in the order they were enabled.
    static std::vector<Collider*> OverlapSphere(
        const glm::vec3& center, float radius, int layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapBox(
        const glm::vec3& center, const glm::vec3& halfExtents,
        const glm::quat& orientation = glm::quat(1, 0, 0, 0), int layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Pushes every transform change into the simulation now (steps, and queries unless told
    // otherwise, do it themselves).
    static void SyncTransforms();

    // The layer collision matrix: every pair of layers collides unless told otherwise.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static uint32_t LayerCollisionMask(int layer);  // bit n set: collides with layer n
    static uint64_t layerMatrixVersion() { return matrixVersion_; }

    // Gravity, the query switches and the matrix back to their start-up values; the matrix
    // version only grows, so a cached mask sees a change.
    static void ResetStatics();

    static bool HitsTriggers(QueryTriggerInteraction triggers) {
        return triggers == QueryTriggerInteraction::Collide ||
               (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    }

private:
    static uint32_t ignored_[32];  // bit n of row m: layers m and n do not collide
    static uint64_t matrixVersion_;
};

}  // namespace engine
