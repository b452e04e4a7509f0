/*
 * Hands scene queries to the current world's PhysicsWorld and holds the settings and layer matrix
 * that all worlds share. Each query looks the service up anew, so it follows a change of
 * World::Current(); without a service it finds nothing. A change to the matrix raises a version
 * number, by which the holder of a cached mask can tell that it is stale.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

glm::vec3 Physics::gravity{0.f, -9.81f, 0.f};
bool Physics::queriesHitTriggers = true;
bool Physics::autoSyncTransforms = true;
// The matrix is kept symmetric: a pair sits in both layers' rows, so one row answers for a layer.
uint32_t Physics::ignored_[32] = {};
uint64_t Physics::matrixVersion_ = 0;

void Physics::ResetStatics() {
    gravity = glm::vec3(0.f, -9.81f, 0.f);
    queriesHitTriggers = true;
    autoSyncTransforms = true;
    // The version moves only if some row held a bit, so resetting an untouched matrix leaves
    // cached masks valid.
    bool changed = false;
    for (uint32_t& row : ignored_) {
        changed = changed || row != 0;
        row = 0;
    }
    if (changed) ++matrixVersion_;
}

namespace {

// Null without a current world or when the service is not found in it; callers turn that into an
// empty result.
PhysicsWorld* CurrentPhysics() {
    World* w = World::Current();
    return w ? w->FindService<PhysicsWorld>() : nullptr;
}

bool ValidLayer(int layer) {
    return layer >= 0 && layer < 32;
}

}  // namespace

Transform* RaycastHit::transform() const {
    return collider ? collider->transform() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

// On false, `hit` keeps its old value.
bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* p = CurrentPhysics();
    return p && p->Raycast(origin, direction, &hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsWorld* p = CurrentPhysics();
    return p && p->Raycast(origin, direction, nullptr, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    PhysicsWorld* p = CurrentPhysics();
    return p ? p->RaycastAll(origin, direction, maxDistance, layerMask, triggers) : std::vector<RaycastHit>{};
}

void Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                         std::vector<RaycastHit>& hits, int layerMask, QueryTriggerInteraction triggers) {
    // Emptied here too, so a reused list holds no old hits when there is no PhysicsWorld.
    hits.clear();
    if (PhysicsWorld* p = CurrentPhysics())
        p->RaycastAll(origin, direction, maxDistance, layerMask, triggers, hits);
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    PhysicsWorld* p = CurrentPhysics();
    return p ? p->OverlapSphere(center, radius, layerMask, triggers) : std::vector<Collider*>{};
}

std::vector<Collider*> Physics::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                           const glm::quat& orientation, int layerMask,
                                           QueryTriggerInteraction triggers) {
    PhysicsWorld* p = CurrentPhysics();
    return p ? p->OverlapBox(center, halfExtents, orientation, layerMask, triggers)
             : std::vector<Collider*>{};
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* p = CurrentPhysics()) p->SyncTransforms();
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
        Log::Error("IgnoreLayerCollision: layers must be 0-31");
        return;
    }
    const uint32_t before1 = ignored_[layer1], before2 = ignored_[layer2];
    if (ignore) {
        // For layers 3 and 5, row 3 gains bit 5 (value 32) and row 5 gains bit 3 (value 8).
        ignored_[layer1] |= 1u << layer2;
        ignored_[layer2] |= 1u << layer1;
    } else {
        ignored_[layer1] &= ~(1u << layer2);
        ignored_[layer2] &= ~(1u << layer1);
    }
    // Repeating a setting already in force must not make cached masks look stale.
    if (ignored_[layer1] != before1 || ignored_[layer2] != before2) ++matrixVersion_;
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
    return (ignored_[layer1] >> layer2) & 1u;
}

// If layer 3 ignores only layer 5, its row is 0x20 and the mask 0xFFFFFFDF. An invalid layer
// collides with nothing.
uint32_t Physics::LayerCollisionMask(int layer) {
    return ValidLayer(layer) ? ~ignored_[layer] : 0;
}

}  // namespace engine
