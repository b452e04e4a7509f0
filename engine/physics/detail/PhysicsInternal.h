#pragma once
// Private to engine/physics: the Bullet side of colliders and bodies. Never include from outside.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

inline btVector3 ToBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

// Placement without scale: the frame Bullet objects live in.
struct Pose {
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};

    bool operator==(const Pose&) const = default;
    bool Near(const Pose& o) const;  // equal up to float noise from recomputing it
    btTransform ToBt() const { return btTransform(engine::ToBt(rotation), engine::ToBt(position)); }
    static Pose FromBt(const btTransform& t) { return {ToGlm(t.getOrigin()), ToGlm(t.getRotation())}; }
    Pose RelativeTo(const Pose& frame) const;  // this pose seen from `frame`
};

// A collider's shape at its object's current scale.
struct ScaledGeometry {
    ColliderGeometry::Kind kind = ColliderGeometry::Kind::Box;
    glm::vec3 halfExtents{0.f};  // box
    float radius = 0;            // sphere, capsule
    float cylinder = 0;          // capsule: distance between the cap centres
    int direction = 1;           // capsule axis

    bool operator==(const ScaledGeometry&) const = default;
    bool HasVolume() const;
    std::unique_ptr<btConvexShape> MakeShape() const;
    static ScaledGeometry From(const ColliderGeometry& g, const glm::vec3& lossyScale);
};

// Rays test boxes and round shapes in separate passes (see PhysicsWorld_Queries.cpp).
constexpr unsigned kBoxPass = 1;
constexpr unsigned kRoundPass = 2;
inline unsigned RayPassOf(ColliderGeometry::Kind kind) {
    return kind == ColliderGeometry::Kind::Box ? kBoxPass : kRoundPass;
}

// The collider's world pose (its centre included) and its object's lossy scale.
Pose ColliderWorldPose(const Collider& c, glm::vec3* lossyScale);

struct PhysicsBodyEntry;

// What a Bullet object's user index says it stands for.
constexpr int kColliderObject = 1;
constexpr int kBodyObject = 2;

enum class Placement {
    None,   // no volume: not in Bullet
    Own,    // its own static object: colliders without a body, and triggers (which may ride on a body)
    Child,  // a child shape of its body's compound
};

struct PhysicsColliderEntry {
    Collider* collider = nullptr;
    uint64_t order = 0;  // when it joined; sorts pairs, results and compounds
    Placement placement = Placement::None;
    PhysicsBodyEntry* body = nullptr;  // the body it belongs to
    ScaledGeometry geometry;
    std::unique_ptr<btConvexShape> shape;
    std::unique_ptr<btCollisionObject> object;  // Placement::Own
    int childIndex = -1;                        // Placement::Child
    Pose pose;                                  // world pose (Own) or pose in the body's frame (Child)
    bool trigger = false;
    int layer = 0;
    float bounciness = 0;
    float friction = 0;
    bool moved = false;  // moved or reshaped by the current sync
    // Its object or one above it moved, or it is new or lost its body: the next sync reads it
    // whole. Otherwise a sync compares only its plain settings.
    bool dirty = true;
    ColliderGeometry seenGeometry;
    glm::vec3 seenCenter{0.f};
};

struct PhysicsBodyEntry {
    Rigidbody* rigidbody = nullptr;
    uint64_t order = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    // One collider centred on the body is its shape outright: Bullet's continuous detection only
    // works on convex bodies.
    bool direct = false;
    std::vector<PhysicsColliderEntry*> children;          // compound order
    std::vector<std::unique_ptr<btConvexShape>> retired;  // the compound may still point at these
    bool inWorld = false;
    bool rebuild = true;    // children or their shapes changed
    bool readd = true;      // filtering or the kinematic switch changed
    Pose pose;              // world pose as last pushed in or written back
    bool poseDirty = true;  // its object or one above it moved since `pose` was taken

    // Settings as applied.
    bool configured = false;
    bool kinematic = false;
    float mass = 0;
    bool gravity = true;
    float drag = 0;
    float angularDrag = 0;
    CollisionDetectionMode detection = CollisionDetectionMode::Discrete;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    uint32_t layerBits = 0;     // layers of its solid colliders
    uint32_t collidesWith = 0;  // layers any of them collides with
    unsigned rayPasses = 0;     // RayPassOf bits of its solid colliders
    glm::vec3 velocityBeforeStep{0.f};

    float inverseMass() const { return body->getInvMass(); }
};

// A pair of colliders in touch, smaller join order first.
struct PairKey {
    uint64_t first = 0;
    uint64_t second = 0;
    bool trigger = false;
    auto operator<=>(const PairKey&) const = default;
};

struct RawContact {
    glm::vec3 onFirst{0.f};
    glm::vec3 onSecond{0.f};
    glm::vec3 towardsFirst{0.f};  // normal from the second collider towards the first
    float distance = 0;
};

struct PairState {
    Handle<Collider> first;
    Handle<Collider> second;
    Handle<Object> firstBody;  // the body objects, told as well
    Handle<Object> secondBody;
    bool trigger = false;
    glm::vec3 firstVelocity{0.f};
    glm::vec3 secondVelocity{0.f};
    std::vector<RawContact> contacts;
};

// Broadphase filter: layers, one body never against itself, and only pairs that can matter.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

// A collider a ray met: the nearest place along the ray and the normal there.
struct PhysicsRayHit {
    const PhysicsColliderEntry* collider;
    btScalar fraction;
    glm::vec3 normal;
};

struct PhysicsWorld::Impl {
    explicit Impl(World& world);
    ~Impl();

    World& world;
    PairFilter filter;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};

    std::vector<std::unique_ptr<PhysicsColliderEntry>> colliders;  // join order
    std::vector<std::unique_ptr<PhysicsBodyEntry>> bodies;         // join order
    std::unordered_map<const Object*, PhysicsBodyEntry*> bodyByObject;
    std::unordered_map<const Object*, std::vector<PhysicsColliderEntry*>> collidersByObject;
    std::vector<PhysicsColliderEntry*> movedThisSync;  // whose `moved` the sync set
    std::vector<Handle<Object>> moved;                 // the world's moved objects, taken each sync
    uint64_t nextOrder = 1;
    uint64_t matrixVersion = ~uint64_t(0);
    glm::vec3 gravity{0.f};
    bool gravityKnown = false;
    bool structureChanged = true;
    bool changed = false;                 // the current sync found something to update
    bool anyMoved = false;                // ... and moved a collider of its own
    size_t readWhole = 0;                 // colliders the current (or last) sync read whole
    std::map<PairKey, PairState> pairs;   // touching after the last step
    std::vector<PairState> pendingExits;  // pairs ended by a collider leaving
    // A ray's box hits, round hits and both in order: emptied by each cast, kept for their room.
    std::vector<PhysicsRayHit> rayHits[3];

    // Sync (PhysicsWorld_Sync.cpp)
    // Everything before a step; a query needs only placements, shapes and filtering.
    void SyncAll(bool forQuery = false);
    // Marks the entries on and below each object the world lists as moved.
    void TakeMoves();
    void MarkBelow(const Object* object);
    void SyncBodySettings(PhysicsBodyEntry& b, bool gravityChanged);
    void SyncBodyPose(PhysicsBodyEntry& b);
    void SyncCollider(PhysicsColliderEntry& e);
    void Attach(PhysicsColliderEntry& e, Placement where, PhysicsBodyEntry* body, const Pose& world);
    void Detach(PhysicsColliderEntry& e);
    void AddOwnObject(PhysicsColliderEntry& e);
    void Finalize(PhysicsBodyEntry& b);
    void ApplyMass(PhysicsBodyEntry& b);
    void ApplyDrag(float dt);  // once per step, before Bullet's
    void ApplyGravity(PhysicsBodyEntry& b);
    void ApplyDetection(PhysicsBodyEntry& b);
    void WakeTouching(const btCollisionObject* object);
    void WakeTouchingMoved();
    void NoteMoved(PhysicsColliderEntry& e);
    PhysicsBodyEntry* FindBody(const Object* object) const;
    void EndPairsOf(uint64_t order);

    // Step and events (PhysicsWorld.cpp)
    void WriteBack();
    std::map<PairKey, PairState> CollectPairs() const;
    void Deliver(const PairState& pair, bool enter, bool trigger);

    // Queries (PhysicsWorld_Queries.cpp)
    float Reach(const glm::vec3& origin) const;
    // Fills `out` (emptied first) with the hits in order.
    void Cast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
              QueryTriggerInteraction triggers, bool nearestOnly, std::vector<RaycastHit>& out);
    std::vector<Collider*> Overlap(const btConvexShape& shape, const Pose& pose, int layerMask,
                                   bool triggers);
};

// The collider a Bullet object (and a compound child index) stands for.
PhysicsColliderEntry* ResolveCollider(const btCollisionObject* object, int childIndex);

}  // namespace engine
