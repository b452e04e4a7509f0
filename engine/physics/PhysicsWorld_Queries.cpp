// Ray casts and overlap tests against one world's colliders.
#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>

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

using RayHit = PhysicsRayHit;

// Collects the nearest hit per collider (or only the nearest overall).
struct RayCollector : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    bool nearestOnly = false;
    bool hasNearest = false;
    RayHit nearest{};
    std::vector<RayHit>* hits = nullptr;  // this kind's list, emptied before the cast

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
        auto same =
            std::find_if(hits->begin(), hits->end(), [e](const RayHit& h) { return h.collider == e; });
        if (same == hits->end())
            hits->push_back(hit);
        else if (hit.fraction < same->fraction)
            *same = hit;
        return m_closestHitFraction;  // keep going: every hit along the ray
    }
    static bool Before(const RayHit& a, const RayHit& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.collider->order < b.collider->order;
    }
};

// Bullet's two convex ray tests each fail one kind of shape: the default (sub-simplex) one is off
// by millimetres on spheres and capsules, the GJK one misses boxes with sharp corners. So round
// shapes take the GJK test, and boxes are solved outright in their own frame. Each kind reports
// to its own collector. One walk of the broadphase serves both, and a body's compound is opened
// here so that each child is tested once, and only when the ray meets the child's bounds.
struct OneWalkRay : btBroadphaseRayCallback {
    btVector3 from, to;
    btTransform fromTrans, toTrans;
    const QueryFilter* filter = nullptr;
    RayCollector* collectors[2] = {nullptr, nullptr};  // box, round

    OneWalkRay(const btVector3& f, const btVector3& t) : from(f), to(t) {
        fromTrans.setIdentity();
        fromTrans.setOrigin(from);
        toTrans.setIdentity();
        toTrans.setOrigin(to);
        btVector3 d = to - from;
        d.normalize();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = d[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / d[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = d.dot(to - from);
    }

    RayCollector& For(const PhysicsColliderEntry& e) const {
        return *collectors[RayPassOf(e.geometry.kind) == kBoxPass ? 0 : 1];
    }
    bool Meets(const btCollisionShape& shape, const btTransform& where) const {
        btVector3 bounds[2];
        shape.getAabb(where, bounds[0], bounds[1]);
        btScalar enter = 0;
        return btRayAabb2(from, m_rayDirectionInverse, m_signs, bounds, enter, 0, m_lambda_max);
    }
    // `child` is the shape's place in its body's compound, or -1.
    void Test(btCollisionObject* object, const btCollisionShape& shape, const btTransform& where,
              RayCollector& cb, int child) const {
        if (!Meets(shape, where)) return;
        if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
            TestBox(object, static_cast<const btBoxShape&>(shape), where, cb, child);
        } else if (child < 0) {
            btCollisionWorld::rayTestSingle(fromTrans, toTrans, object, &shape, where, cb);
        } else {
            ChildHit forward(cb, child);
            btCollisionWorld::rayTestSingle(fromTrans, toTrans, object, &shape, where, forward);
        }
    }
    // A box has an exact answer without iterating: the ray in the box's own frame against its
    // extents. A ray that starts inside does not hit it, as with the other shapes.
    void TestBox(btCollisionObject* object, const btBoxShape& box, const btTransform& where, RayCollector& cb,
                 int child) const {
        const btVector3 localFrom = where.invXform(from);
        const btVector3 localTo = where.invXform(to);
        const btVector3 half = box.getHalfExtentsWithMargin();
        if (btOutcode(localFrom, half) == 0) return;
        btScalar fraction = cb.m_closestHitFraction;
        btVector3 along(0, 0, 0);  // the entry face's normal, pointing into the box
        if (!btRayAabb(localFrom, localTo, -half, half, fraction, along) ||
            !(fraction < cb.m_closestHitFraction))
            return;
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = -1;
        info.m_triangleIndex = child;
        btCollisionWorld::LocalRayResult hit(object, child >= 0 ? &info : nullptr, where.getBasis() * -along,
                                             fraction);
        cb.addSingleResult(hit, true);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!filter->MayAccept(proxy)) return true;
        if (object->getUserIndex() == kColliderObject) {
            const auto& e = *static_cast<const PhysicsColliderEntry*>(object->getUserPointer());
            Test(object, *object->getCollisionShape(), object->getWorldTransform(), For(e), -1);
            return true;
        }
        const auto& b = *static_cast<const PhysicsBodyEntry*>(object->getUserPointer());
        if (b.children.empty()) return true;
        if (object->getCollisionShape() != b.compound.get()) {  // one collider as the body's shape
            Test(object, *object->getCollisionShape(), object->getWorldTransform(), For(*b.children.front()),
                 -1);
            return true;
        }
        const btCompoundShape& compound = *b.compound;
        for (int i = 0; i < compound.getNumChildShapes() && size_t(i) < b.children.size(); ++i) {
            const PhysicsColliderEntry& e = *b.children[size_t(i)];
            if (!filter->Accepts(e)) continue;
            Test(object, *compound.getChildShape(i),
                 object->getWorldTransform() * compound.getChildTransform(i), For(e), i);
        }
        return true;
    }

    // Hands a compound child's hit on with the child's index, as Bullet's own compound test does.
    struct ChildHit : btCollisionWorld::RayResultCallback {
        RayCollector& user;
        int child;
        ChildHit(RayCollector& u, int c) : user(u), child(c) {
            m_flags = u.m_flags;
            m_closestHitFraction = u.m_closestHitFraction;
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            btCollisionWorld::LocalShapeInfo info;
            info.m_shapePart = -1;
            info.m_triangleIndex = child;
            if (!r.m_localShapeInfo) r.m_localShapeInfo = &info;
            const btScalar result = user.addSingleResult(r, normalInWorldSpace);
            m_closestHitFraction = user.m_closestHitFraction;
            return result;
        }
    };
};

// In the order std::sort gives (the order is total: fraction, then the collider's own); a short
// list, the usual, by insertion, moving the hits one by one rather than a block copy per step.
void SortHits(std::vector<RayHit>& hits) {
    constexpr size_t kShort = 16;
    if (hits.size() > kShort) {
        std::sort(hits.begin(), hits.end(), RayCollector::Before);
        return;
    }
    RayHit* first = hits.data();
    RayHit* last = first + hits.size();
    for (RayHit* i = first + (first != last); i < last; ++i) {
        const RayHit v = *i;
        RayHit* j = i;
        for (; j != first && RayCollector::Before(v, j[-1]); --j) j[0] = j[-1];
        *j = v;
    }
}

// Fills `lists[2]` with the hits in order; the other two lists are the shapes' own.
void CastRay(btCollisionWorld& world, const btVector3& from, const btVector3& to, const QueryFilter& filter,
             bool nearestOnly, std::vector<RayHit> (&lists)[3]) {
    RayCollector box, round;
    int list = 0;
    for (RayCollector* cb : {&box, &round}) {
        cb->filter = filter;
        cb->nearestOnly = nearestOnly;
        cb->hits = &lists[list++];
        cb->hits->clear();
    }
    box.filter.passes = kBoxPass;
    round.filter.passes = kRoundPass;
    round.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    OneWalkRay walk(from, to);
    walk.filter = &filter;
    walk.collectors[0] = &box;
    walk.collectors[1] = &round;
    world.getBroadphase()->rayTest(from, to, walk, btVector3(0, 0, 0), btVector3(0, 0, 0));
    std::vector<RayHit>& hits = lists[2];
    hits.clear();
    for (const RayCollector* cb : {&box, &round}) {
        if (cb->hasNearest) hits.push_back(cb->nearest);
        for (const RayHit& h : *cb->hits) hits.push_back(h);  // a ray meets few: no block copy
    }
    SortHits(hits);
    if (nearestOnly && hits.size() > 1) hits.erase(hits.begin() + 1, hits.end());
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
    std::vector<RaycastHit> hits;
    impl_->Cast(origin, direction, maxDistance, layerMask, triggers, true, hits);
    if (hits.empty()) return false;
    if (hit) *hit = hits.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    impl_->Cast(origin, direction, maxDistance, layerMask, triggers, false, hits);
    return hits;
}

void PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                              int layerMask, QueryTriggerInteraction triggers,
                              std::vector<RaycastHit>& hits) {
    impl_->Cast(origin, direction, maxDistance, layerMask, triggers, false, hits);
}

void PhysicsWorld::Impl::Cast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                              int layerMask, QueryTriggerInteraction triggers, bool nearestOnly,
                              std::vector<RaycastHit>& out) {
    out.clear();
    if (Physics::autoSyncTransforms || structureChanged) SyncAll(true);
    const float length = glm::length(direction);
    if (!(length > 0) || !(maxDistance > 0) || dynamics.getNumCollisionObjects() == 0) return;
    const glm::vec3 d = direction / length;
    // An endless ray stops just past everything there is, which keeps Bullet's fractions precise.
    const float reach = std::min(maxDistance, Reach(origin));
    const QueryFilter filter{layerMask, Physics::HitsTriggers(triggers)};
    CastRay(dynamics, ToBt(origin), ToBt(origin + d * reach), filter, nearestOnly, rayHits);
    // Written in place: a hit built aside and copied in stalls on its half-written fields.
    out.resize(rayHits[2].size());
    for (size_t i = 0; i < out.size(); ++i) {
        const RayHit& h = rayHits[2][i];
        RaycastHit& r = out[i];
        r.distance = float(h.fraction) * reach;
        r.point = origin + d * r.distance;
        r.normal = h.normal;
        r.collider = h.collider->collider;
    }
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
