// Ray casts and overlap tests against one world's colliders.
#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/detail/PhysicsInternal.h"

namespace engine {
namespace {

struct QueryFilter {
    int layerMask = Physics::kAllLayers;
    bool triggers = true;
    unsigned passes = kBoxPass | kRoundPass;  // which shapes this query looks at

    bool Accepts(const PhysicsColliderEntry& e) const {
        return ((uint32_t(layerMask) >> e.layer) & 1u) != 0 && (triggers || !e.trigger) &&
               (passes & RayPassOf(e.geometry.kind)) != 0;
    }
    // First cut on a whole Bullet object; each collider is checked again when hit.
    bool MayAccept(const btBroadphaseProxy* proxy) const {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() == kColliderObject)
            return Accepts(*static_cast<const PhysicsColliderEntry*>(object->getUserPointer()));
        if (object->getUserIndex() == kBodyObject) {
            const auto* b = static_cast<const PhysicsBodyEntry*>(object->getUserPointer());
            return (uint32_t(layerMask) & b->layerBits) != 0 && (passes & b->rayPasses) != 0;
        }
        return false;
    }
};

glm::vec3 WorldNormal(const btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
    const btVector3 n = normalInWorldSpace
                            ? r.m_hitNormalLocal
                            : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return ToGlm(n.fuzzyZero() ? n : n.normalized());
}

PhysicsColliderEntry* HitCollider(const btCollisionWorld::LocalRayResult& r) {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ResolveCollider(r.m_collisionObject, child);
}

struct RayHit {
    const PhysicsColliderEntry* collider;
    btScalar fraction;
    glm::vec3 normal;
};

// Collects the nearest hit per collider (or only the nearest overall).
struct RayCollector : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    bool nearestOnly = false;
    bool hasNearest = false;
    RayHit nearest{};
    std::vector<RayHit> hits;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.MayAccept(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const PhysicsColliderEntry* e = HitCollider(r);
        if (!e || !filter.Accepts(*e)) return m_closestHitFraction;
        m_collisionObject = r.m_collisionObject;
        const RayHit hit{e, r.m_hitFraction, WorldNormal(r, normalInWorldSpace)};
        if (nearestOnly) {
            if (!hasNearest || Before(hit, nearest)) nearest = hit;
            hasNearest = true;
            m_closestHitFraction = nearest.fraction;  // lets Bullet skip what lies beyond
            return m_closestHitFraction;
        }
        auto same = std::find_if(hits.begin(), hits.end(), [e](const RayHit& h) { return h.collider == e; });
        if (same == hits.end())
            hits.push_back(hit);
        else if (hit.fraction < same->fraction)
            *same = hit;
        return m_closestHitFraction;  // keep going: every hit along the ray
    }
    static bool Before(const RayHit& a, const RayHit& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.collider->order < b.collider->order;
    }
};

// Bullet's two convex ray tests each fail one kind of shape: the default (sub-simplex) one is off
// by millimetres on spheres and capsules, the GJK one misses boxes with sharp corners. So boxes
// and round shapes are tested in separate passes, each with the test that is exact for it.
std::vector<RayHit> CastRay(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                            const QueryFilter& filter, bool nearestOnly) {
    std::vector<RayHit> hits;
    for (const unsigned pass : {kBoxPass, kRoundPass}) {
        RayCollector cb;
        cb.filter = filter;
        cb.filter.passes = pass;
        cb.nearestOnly = nearestOnly;
        if (pass == kRoundPass) cb.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        world.rayTest(from, to, cb);
        if (cb.hasNearest) hits.push_back(cb.nearest);
        hits.insert(hits.end(), cb.hits.begin(), cb.hits.end());
    }
    std::sort(hits.begin(), hits.end(), RayCollector::Before);
    if (nearestOnly && hits.size() > 1) hits.erase(hits.begin() + 1, hits.end());
    return hits;
}

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    const btCollisionObject* probe = nullptr;
    std::vector<const PhysicsColliderEntry*> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.MayAccept(proxy); }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        const bool probeFirst = w0->getCollisionObject() == probe;
        const PhysicsColliderEntry* e = probeFirst ? ResolveCollider(w1->getCollisionObject(), index1)
                                                   : ResolveCollider(w0->getCollisionObject(), index0);
        if (e && filter.Accepts(*e)) found.push_back(e);
        return 0;
    }
};

}  // namespace

float PhysicsWorld::Impl::Reach(const glm::vec3& origin) const {
    btVector3 lo, hi;
    broadphase.getBroadphaseAabb(lo, hi);
    const glm::vec3 far = glm::max(glm::abs(origin - ToGlm(lo)), glm::abs(origin - ToGlm(hi)));
    return glm::length(far) + 1.f;
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit,
                           float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits = impl_->Cast(origin, direction, maxDistance, layerMask, triggers, true);
    if (hits.empty()) return false;
    if (hit) *hit = hits.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
    return impl_->Cast(origin, direction, maxDistance, layerMask, triggers, false);
}

std::vector<RaycastHit> PhysicsWorld::Impl::Cast(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers, bool nearestOnly) {
    if (Physics::autoSyncTransforms || structureChanged) SyncAll(true);
    std::vector<RaycastHit> out;
    const float length = glm::length(direction);
    if (!(length > 0) || !(maxDistance > 0) || dynamics.getNumCollisionObjects() == 0) return out;
    const glm::vec3 d = direction / length;
    // An endless ray stops just past everything there is, which keeps Bullet's fractions precise.
    const float reach = std::min(maxDistance, Reach(origin));
    const QueryFilter filter{layerMask, Physics::HitsTriggers(triggers)};
    for (const RayHit& h : CastRay(dynamics, ToBt(origin), ToBt(origin + d * reach), filter, nearestOnly)) {
        RaycastHit r;
        r.distance = float(h.fraction) * reach;
        r.point = origin + d * r.distance;
        r.normal = h.normal;
        r.collider = h.collider->collider;
        out.push_back(r);
    }
    return out;
}

std::vector<Collider*> PhysicsWorld::Impl::Overlap(const btConvexShape& shape, const Pose& pose,
                                                   int layerMask, bool triggers) {
    if (Physics::autoSyncTransforms || structureChanged) SyncAll(true);
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
    probe.setWorldTransform(pose.ToBt());
    OverlapCollector cb;
    cb.filter = {layerMask, triggers};
    cb.probe = &probe;
    dynamics.contactTest(&probe, cb);
    std::sort(
        cb.found.begin(), cb.found.end(),
        [](const PhysicsColliderEntry* a, const PhysicsColliderEntry* b) { return a->order < b->order; });
    cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
    std::vector<Collider*> out;
    for (const PhysicsColliderEntry* e : cb.found) out.push_back(e->collider);
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
    if (!(radius >= 0)) return {};
    btSphereShape sphere(radius);
    return impl_->Overlap(sphere, Pose{center, glm::quat(1, 0, 0, 0)}, layerMask,
                          Physics::HitsTriggers(triggers));
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                                const glm::quat& orientation, int layerMask,
                                                QueryTriggerInteraction triggers) {
    btBoxShape box(ToBt(glm::abs(halfExtents)));
    box.setMargin(0);
    return impl_->Overlap(box, Pose{center, glm::normalize(orientation)}, layerMask,
                          Physics::HitsTriggers(triggers));
}

}  // namespace engine
