/*
 * Enters a collider into its world's PhysicsWorld while enabled and answers questions about its
 * shape. Both bounds and ClosestPoint build a new Bullet shape from the current pose and scale on
 * each call, so they keep no cache to refresh.
 */
#include "engine/physics/Collider.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include "engine/core/World.h"
#include "engine/physics/detail/PhysicsInternal.h"

namespace engine {

Collider::~Collider() {
    if (physics_) physics_->RemoveCollider(this);
}

void Collider::OnEnable() {
    if (World* w = world()) w->Service<PhysicsWorld>().AddCollider(this);
}

void Collider::OnDisable() {
    if (physics_) physics_->RemoveCollider(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    return physics_ ? physics_->FindBodyOf(this) : nullptr;
}

Bounds Collider::bounds() const {
    // Outside a physics world the answer is an empty box at the origin.
    if (!physics_) return Bounds{};
    glm::vec3 scale;
    const Pose pose = ColliderWorldPose(*this, &scale);
    const ScaledGeometry g = ScaledGeometry::From(geometry(), scale);
    if (!g.HasVolume()) return Bounds{pose.position, glm::vec3(0.f)};
    btVector3 lo, hi;
    g.MakeShape()->getAabb(pose.ToBt(), lo, hi);
    // Corners (0, 0, 0) and (2, 4, 6) give centre and extents of (1, 2, 3) each.
    return Bounds{ToGlm((lo + hi) * 0.5f), ToGlm((hi - lo) * 0.5f)};
}

glm::vec3 Collider::ClosestPoint(const glm::vec3& position) const {
    glm::vec3 scale;
    const Pose pose = ColliderWorldPose(*this, &scale);
    const ScaledGeometry g = ScaledGeometry::From(geometry(), scale);
    if (!g.HasVolume()) return pose.position;
    const std::unique_ptr<btConvexShape> shape = g.MakeShape();
    // A sphere of radius 0 stands for the point, so the distance between two shapes becomes the
    // distance from the point to the collider.
    btSphereShape point(0);
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver penetration;
    btGjkPairDetector gjk(&point, shape.get(), &simplex, &penetration);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = btTransform(btQuaternion::getIdentity(), ToBt(position));
    input.m_transformB = pose.ToBt();
    btPointCollector out;
    gjk.getClosestPoints(input, out, nullptr);
    if (!out.m_hasResult || out.m_distance <= 0) return position;  // inside (or on) the collider
    return ToGlm(out.m_pointInWorld);
}

}  // namespace engine
