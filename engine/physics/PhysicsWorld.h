#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace engine {

class Behaviour;
class Collider;
class Rigidbody;
struct Collision;

// The simulation of one World, made with world.Service<PhysicsWorld>() by the first collider or
// body. Each fixed step it brings colliders and bodies up to date with their transforms, advances
// the simulation by exactly one fixed step, writes dynamic bodies back to their transforms and then
// reports what began and stopped touching.
//
// Event rules:
// - Reports go, in the fixed step, to every enabled behaviour on the collider's object and, when
//   the collider belongs to a body on a parent, on the body's object too; both colliders' sides
//   are told, each naming the other collider.
// - A pair with a trigger reports OnTriggerEnter/Exit once per pair of colliders, and only when at
//   least one of them belongs to a body (kinematic counts). Two colliders of one body report twice.
// - A pair of solid colliders reports OnCollisionEnter/Exit when at least one belongs to a dynamic
//   body. Every new touch is an entry, so a bouncing ball reports each bounce.
// - Layers whose collision is ignored neither touch nor report.
// - Disabling a collider, deactivating or destroying its object, ends its pairs: the exits go out
//   at the next fixed step to every side whose collider still exists (a disabled collider's own
//   object still hears of it). A side whose partner was destroyed meanwhile gets nothing, since
//   there is no collider left to name. A body going away leaves its colliders static, which ends
//   the pairs that needed it.
class PhysicsWorld final : public WorldSystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void FixedStep(World& world) override;

    // The queries behind Physics; each first brings the simulation up to date with the transforms
    // (unless Physics::autoSyncTransforms is off).
    void SyncTransforms();
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit, float maxDistance,
                 int layerMask, QueryTriggerInteraction triggers);
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                       int layerMask, QueryTriggerInteraction triggers);
    void RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                    QueryTriggerInteraction triggers, std::vector<RaycastHit>& hits);
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                                         QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                      const glm::quat& orientation, int layerMask,
                                      QueryTriggerInteraction triggers);

    size_t colliderCount() const;  // colliders taking part now
    size_t bodyCount() const;

private:
    friend class Collider;
    friend class Rigidbody;
    friend struct PhysicsWorldTestAccess;
    struct Impl;

    size_t readWholeLastSync() const;  // colliders the last sync read whole: new, moved or changed

    void AddCollider(Collider* collider);
    void RemoveCollider(Collider* collider);
    void AddBody(Rigidbody* body);
    void RemoveBody(Rigidbody* body);
    // Takes up the body's changed settings (and any new or removed collider) before it is used.
    void PrepareBody(Rigidbody* body);
    Rigidbody* FindBodyOf(const Collider* collider) const;

    // Behaviour's event calls are protected; the world makes them. Only behaviours whose OnEnable
    // stands (not disabled, not being destroyed) hear anything.
    static bool Listening(const Behaviour* b) { return b->onEnableCalled_ && !b->destroyed_; }
    static void SendTriggerEnter(Behaviour* b, Collider* other) { b->OnTriggerEnter(other); }
    static void SendTriggerExit(Behaviour* b, Collider* other) { b->OnTriggerExit(other); }
    static void SendCollisionEnter(Behaviour* b, const Collision& c) { b->OnCollisionEnter(c); }
    static void SendCollisionExit(Behaviour* b, const Collision& c) { b->OnCollisionExit(c); }

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
