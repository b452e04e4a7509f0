/*
 * Turns collider settings into Bullet shapes and placements, and maps Bullet objects back to
 * engine entries. ScaledGeometry::From applies the scale that ColliderWorldPose reports, HasVolume
 * tells whether anything solid is left, and MakeShape builds the shape. ResolveCollider and
 * PairFilter both rely on a Bullet object's user index matching the type behind its user pointer,
 * since the casts are unchecked.
 */
#include "engine/physics/detail/PhysicsInternal.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

bool Pose::Near(const Pose& o) const {
    constexpr float kPosition = 1e-5f;
    constexpr float kRotation = 1e-6f;
    const glm::vec3 d = glm::abs(position - o.position);
    if (d.x > kPosition || d.y > kPosition || d.z > kPosition) return false;
    // q and -q are the same rotation, hence the absolute value. The dot is the cosine of half the
    // angle between the two, so the tolerance allows about 0.0028 radians.
    return 1.f - std::abs(glm::dot(rotation, o.rotation)) <= kRotation;
}

Pose Pose::RelativeTo(const Pose& frame) const {
    const glm::quat inv = glm::inverse(frame.rotation);
    // The offset is taken first, then turned into the frame's axes. A frame at (1, 0, 0) turned 90
    // degrees about y sees the point (1, 0, 1) at (-1, 0, 0).
    return {inv * (position - frame.position), glm::normalize(inv * rotation)};
}

bool ScaledGeometry::HasVolume() const {
    switch (kind) {
        case ColliderGeometry::Kind::Box:
            return halfExtents.x > 0 && halfExtents.y > 0 && halfExtents.z > 0;
        case ColliderGeometry::Kind::Sphere:
        case ColliderGeometry::Kind::Capsule:
            // A capsule's cylinder may be 0: MakeShape then builds a sphere of this radius.
            return radius > 0;
    }
    return false;
}

std::unique_ptr<btConvexShape> ScaledGeometry::MakeShape() const {
    switch (kind) {
        case ColliderGeometry::Kind::Box: {
            auto box = std::make_unique<btBoxShape>(engine::ToBt(halfExtents));
            box->setMargin(0);  // sharp corners: rays, overlaps and closest points see the exact box
            return box;
        }
        case ColliderGeometry::Kind::Sphere:
            return std::make_unique<btSphereShape>(radius);
        case ColliderGeometry::Kind::Capsule:
            if (cylinder <= 0) return std::make_unique<btSphereShape>(radius);
            if (direction == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
            if (direction == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
    return nullptr;
}

ScaledGeometry ScaledGeometry::From(const ColliderGeometry& g, const glm::vec3& lossyScale) {
    // A mirrored object has the same size as an unmirrored one, so signs are dropped.
    const glm::vec3 s = glm::abs(lossyScale);
    ScaledGeometry out;
    out.kind = g.kind;
    switch (g.kind) {
        case ColliderGeometry::Kind::Box:
            out.halfExtents = glm::abs(g.size) * s * 0.5f;
            break;
        case ColliderGeometry::Kind::Sphere:
            // A sphere cannot stretch, so the largest axis wins: radius 0.5 under scale (1, 3, 2)
            // becomes 1.5.
            out.radius = std::abs(g.radius) * std::max({s.x, s.y, s.z});
            break;
        case ColliderGeometry::Kind::Capsule: {
            const int axis = std::clamp(g.direction, 0, 2);
            out.direction = axis;
            // The two axes across the capsule set its radius: for axis 1 these are 2 and 0.
            out.radius = std::abs(g.radius) * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            // Height includes both caps. At scale 1 with radius 0.5, height 2 leaves 1 between the
            // cap centres, while height 0.5 would leave -0.5 and is held at 0.
            out.cylinder = std::max(0.f, std::abs(g.height) * s[axis] - 2 * out.radius);
            break;
        }
    }
    return out;
}

Pose ColliderWorldPose(const Collider& c, glm::vec3* lossyScale) {
    // TransformPoint, rotation and lossyScale from one walk up the parents: the same sums and
    // products, in the same order, as the three reads.
    const Transform* self = c.transform();
    constexpr int kDepth = 32;
    const Transform* up[kDepth];
    int n = 0;
    const Transform* t = self->parent();
    for (; t && n < kDepth; t = t->parent()) up[n++] = t;
    // Still set only when there are more than 32 ancestors; the separate reads then take over.
    if (t) {  // deeper than the walk
        if (lossyScale) *lossyScale = self->lossyScale();
        return {self->TransformPoint(c.center), self->rotation()};
    }
    Pose pose;
    // Each level scales, then rotates, then translates. up[0] is the parent and up[n - 1] the
    // root, so the point climbs one frame at a time.
    glm::vec3 p = self->localPosition() + self->localRotation() * (self->localScale() * c.center);
    for (int i = 0; i < n; ++i)
        p = up[i]->localPosition() + up[i]->localRotation() * (up[i]->localScale() * p);
    pose.position = p;
    if (n == 0) {
        pose.rotation = self->localRotation();
        if (lossyScale) *lossyScale = self->localScale();
        return pose;
    }
    // Rotations multiply from the root down; quaternion products depend on order, so this loop
    // runs opposite to the one for the point.
    glm::quat q = up[n - 1]->localRotation();
    for (int i = n - 1; i-- > 0;) q = q * up[i]->localRotation();
    pose.rotation = q * self->localRotation();
    if (lossyScale) {
        // Scales multiply per axis and ignore the rotations between levels, so under rotated,
        // uneven scales the result is approximate.
        glm::vec3 s = up[n - 1]->localScale();
        for (int i = n - 1; i-- > 0;) s = s * up[i]->localScale();
        *lossyScale = s * self->localScale();
    }
    return pose;
}

PhysicsColliderEntry* ResolveCollider(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    if (object->getUserIndex() == kColliderObject)
        return static_cast<PhysicsColliderEntry*>(object->getUserPointer());
    if (object->getUserIndex() != kBodyObject) return nullptr;
    const auto* b = static_cast<const PhysicsBodyEntry*>(object->getUserPointer());
    // The index counts the compound's children in the order of this list. Without a usable index,
    // a body with one collider is still unambiguous; with several the answer is null.
    if (childIndex >= 0 && size_t(childIndex) < b->children.size()) return b->children[size_t(childIndex)];
    return b->children.size() == 1 ? b->children.front() : nullptr;
}

namespace {

struct FilterView {
    const PhysicsBodyEntry* owner = nullptr;
    uint32_t layerBits = 0;
    uint32_t collidesWith = 0;
    bool trigger = false;
    bool hasBody = false;
    bool dynamic = false;
};

bool View(const btBroadphaseProxy* proxy, FilterView& out) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!object) return false;
    if (object->getUserIndex() == kColliderObject) {
        const auto* e = static_cast<const PhysicsColliderEntry*>(object->getUserPointer());
        out.owner = e->body;
        // One bit per layer, so the layer must lie in 0 to 31: layer 3 gives 8.
        out.layerBits = 1u << e->layer;
        out.collidesWith = Physics::LayerCollisionMask(e->layer);
        out.trigger = e->trigger;
        out.hasBody = e->body != nullptr;
        return true;
    }
    if (object->getUserIndex() == kBodyObject) {
        const auto* b = static_cast<const PhysicsBodyEntry*>(object->getUserPointer());
        out.owner = b;
        out.layerBits = b->layerBits;
        out.collidesWith = b->collidesWith;
        out.hasBody = true;
        // Set for body objects only; a collider with its own object keeps false, even when it
        // rides on a dynamic body.
        out.dynamic = !b->kinematic;
        return true;
    }
    return false;
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    FilterView a, b;
    if (!View(proxy0, a) || !View(proxy1, b)) return false;
    // Keeps a trigger that rides on a body from pairing with that body's own solids.
    if (a.owner && a.owner == b.owner) return false;
    // Both sides must accept each other. A body's bits combine all its solid colliders, so one
    // matching layer lets the whole body through: layers 1 and 2 (bits 6) pass a mask of 4.
    if (!(a.layerBits & b.collidesWith) || !(b.layerBits & a.collidesWith)) return false;
    // A trigger pair needs a body on either side, and a kinematic one is enough.
    if (a.trigger || b.trigger) return a.hasBody || b.hasBody;
    return a.dynamic || b.dynamic;  // kinematic and static solids neither push nor report each other
}

}  // namespace engine
