// Keeping Bullet in step with the scene: colliders, bodies, their settings and transforms.
#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/detail/PhysicsInternal.h"

namespace engine {
namespace {

// Bullet reads a mass of zero as "static", so a Rigidbody with mass 0 or below is raised to this
// value and stays movable.
constexpr float kMinimumMass = 1e-7f;

// Gives the per-axis multiplier Bullet applies to motion: 0 locks an axis, 1 leaves it free. With
// only y frozen the result is (1, 0, 1).
btVector3 Factor(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
                 RigidbodyConstraints z) {
    return btVector3(HasConstraint(c, x) ? 0 : 1, HasConstraint(c, y) ? 0 : 1, HasConstraint(c, z) ? 0 : 1);
}

}  // namespace

// Walks from the object itself up through its parents, so the nearest body wins and a collider
// belongs to the closest Rigidbody at or above it. Null means no ancestor has one.
PhysicsBodyEntry* PhysicsWorld::Impl::FindBody(const Object* object) const {
    for (const Object* o = object; o; o = o->parent()) {
        auto it = bodyByObject.find(o);
        if (it != bodyByObject.end()) return it->second;
    }
    return nullptr;
}

// A move changes the world placement of the whole subtree, so bodies and colliders further down
// are marked as well. This only sets flags; SyncBodyPose and SyncCollider do the work and clear
// them.
void PhysicsWorld::Impl::MarkBelow(const Object* object) {
    if (!object->transform()->watchedBelow()) return;  // nothing of ours on it or below it
    if (auto it = bodyByObject.find(object); it != bodyByObject.end()) it->second->poseDirty = true;
    if (auto it = collidersByObject.find(object); it != collidersByObject.end())
        for (PhysicsColliderEntry* e : it->second) e->dirty = true;
    for (const auto& child : object->children()) MarkBelow(child.get());
}

void PhysicsWorld::Impl::TakeMoves() {
    world.TakeMoved(moved);
    for (const Handle<Object>& h : moved)
        if (const Object* o = h.Get()) MarkBelow(o);
}

// Order matters here: moves are marked first, then bodies take their new poses, then colliders are
// placed relative to those poses, and only then does Finalize rebuild bodies, once each however
// many of their colliders changed.
void PhysicsWorld::Impl::SyncAll(bool forQuery) {
    TakeMoves();
    const bool refilterAll = matrixVersion != Physics::layerMatrixVersion();
    matrixVersion = Physics::layerMatrixVersion();
    const bool gravityChanged = !gravityKnown || gravity != Physics::gravity;
    if (!forQuery) {
        // A query leaves the stored gravity alone, so the difference is still there for the next
        // non-query sync, which then passes it on to every body.
        gravity = Physics::gravity;
        gravityKnown = true;
    }

    changed = structureChanged || refilterAll;
    anyMoved = false;
    readWhole = 0;
    for (auto& b : bodies) {
        // Queries skip settings on bodies already set up; a body seen for the first time is
        // configured even then.
        if (!forQuery || !b->configured) SyncBodySettings(*b, gravityChanged);
        SyncBodyPose(*b);
        if (refilterAll) b->readd = true;
    }
    for (auto& e : colliders) SyncCollider(*e);
    if (changed)
        for (auto& b : bodies) Finalize(*b);
    if (refilterAll)
        for (auto& e : colliders)
            if (e->placement == Placement::Own) {
                // Bullet keeps the overlapping pairs it has already accepted, so a new layer
                // matrix takes effect only once the object is removed and added again. Waking
                // comes first because removal discards the contacts that WakeTouching searches.
                WakeTouching(e->object.get());
                dynamics.removeCollisionObject(e->object.get());
                AddOwnObject(*e);
            }
    if (anyMoved) WakeTouchingMoved();
    structureChanged = false;
}

// Compares the Rigidbody's plain fields with the copies kept in the entry and pushes only the
// differences to Bullet. Until configured is set the copies mean nothing, so everything is
// applied.
void PhysicsWorld::Impl::SyncBodySettings(PhysicsBodyEntry& b, bool gravityChanged) {
    const Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    if (!b.configured || rb.isKinematic != b.kinematic) {
        b.kinematic = rb.isKinematic;
        b.readd = true;  // the filter and Bullet's body lists depend on it
        changed = true;
    } else if (rb.mass != b.mass && !b.kinematic) {
        // Mass edits on a kinematic body are not applied here; when it turns dynamic, readd sends
        // it through Finalize, which reads the mass afresh.
        ApplyMass(b);
    }
    if (!b.configured || gravityChanged || rb.useGravity != b.gravity) {
        b.gravity = rb.useGravity;
        ApplyGravity(b);
    }
    // Only stored here, since ApplyDrag does the damping. Clamping at zero keeps a negative drag
    // from speeding the body up.
    b.drag = std::max(0.f, rb.drag);
    b.angularDrag = std::max(0.f, rb.angularDrag);
    if (!b.configured || rb.collisionDetectionMode != b.detection) {
        b.detection = rb.collisionDetectionMode;
        ApplyDetection(b);
    }
    if (!b.configured || rb.constraints != b.constraints) {
        b.constraints = rb.constraints;
        using C = RigidbodyConstraints;
        body.setLinearFactor(
            Factor(rb.constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
        body.setAngularFactor(
            Factor(rb.constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
    }
    b.configured = true;
}

void PhysicsWorld::Impl::ApplyDrag(float dt) {
    // Bullet damps by (1 - d)^dt with d at most 1, which cannot hold a strong drag (the game damps
    // wrecks with 200): 1 / (1 + 200 * dt) needs d = 1 - 0.2^50, which rounds to 1 in float.
    for (auto& b : bodies) {
        btRigidBody& body = *b->body;
        if (b->kinematic || !b->inWorld || !body.isActive()) continue;
        // Dividing can never reverse the velocity, however strong the drag: with drag 200 and dt
        // 0.02 the divisor is 5, so a speed of 10 becomes 2.
        if (b->drag > 0) body.setLinearVelocity(body.getLinearVelocity() / (1 + b->drag * dt));
        if (b->angularDrag > 0)
            body.setAngularVelocity(body.getAngularVelocity() / (1 + b->angularDrag * dt));
    }
}

void PhysicsWorld::Impl::SyncBodyPose(PhysicsBodyEntry& b) {
    if (!b.poseDirty) return;
    b.poseDirty = false;
    const Transform* t = b.rigidbody->transform();
    const Pose now{t->position(), t->rotation()};
    // A mark only says that something at or above the object moved. If the world pose comes out
    // equal, the body is neither teleported nor woken.
    if (now == b.pose) return;
    b.pose = now;
    btRigidBody& body = *b.body;
    const btTransform tf = now.ToBt();
    body.setWorldTransform(tf);
    if (!b.kinematic) {
        // Moved by hand: a teleport that keeps the velocity. A kinematic body keeps its previous
        // placement as the interpolation frame, from which Bullet works out its velocity.
        body.setInterpolationWorldTransform(tf);
        body.activate(true);
    }
    // A body outside the world needs no box update, as Finalize adds it later and Bullet computes
    // the box then.
    if (b.inWorld) dynamics.updateSingleAabb(&body);
}

// Brings one collider up to date by the cheapest route: nothing, a move in place, a re-add of its
// own object, a rebuild of its body, or a full Detach and Attach when its placement or owner
// changed.
void PhysicsWorld::Impl::SyncCollider(PhysicsColliderEntry& e) {
    const Collider& c = *e.collider;
    const Object* o = c.gameObject();
    // Settings are plain fields, so they are compared; placements come marked (TakeMoves).
    if (!e.dirty && c.isTrigger == e.trigger && o->layer() == e.layer && c.center == e.seenCenter &&
        c.bounciness == e.bounciness && c.friction == e.friction && c.geometry() == e.seenGeometry)
        return;
    const ColliderGeometry input = c.geometry();
    changed = true;  // something to look at: bodies may need rebuilding afterwards
    e.dirty = false;
    ++readWhole;
    e.seenGeometry = input;
    e.seenCenter = c.center;
    PhysicsBodyEntry* body = FindBody(o);
    glm::vec3 scale;
    const Pose world = ColliderWorldPose(c, &scale);
    const ScaledGeometry g = ScaledGeometry::From(input, scale);
    const bool trigger = c.isTrigger;
    // A trigger under a body still gets its own object, because no-contact-response is a flag on a
    // whole Bullet object and would make the body's solid parts pass through things too.
    const Placement want =
        !g.HasVolume() ? Placement::None : (body && !trigger ? Placement::Child : Placement::Own);

    // These comparisons need the old values, so they must stay above the assignments that
    // overwrite them.
    const bool material = c.bounciness != e.bounciness || c.friction != e.friction;
    const bool reshape = g != e.geometry;
    const bool refilter = trigger != e.trigger || o->layer() != e.layer;
    e.geometry = g;
    e.trigger = trigger;
    e.layer = o->layer();
    e.bounciness = c.bounciness;
    e.friction = c.friction;
    if (want != e.placement || body != e.body) {
        // Detach must see the old placement and body, which Attach replaces. Attach builds from
        // the entry fields refreshed just above, so nothing is left to do afterwards.
        Detach(e);
        Attach(e, want, body, world);
        return;
    }
    if (want == Placement::None) return;

    if (want == Placement::Own) {
        if (reshape || refilter) {
            WakeTouching(e.object.get());
            dynamics.removeCollisionObject(e.object.get());
            if (reshape) {
                auto shape = g.MakeShape();
                // The object is pointed at the new shape before the assignment below frees the old
                // one.
                e.object->setCollisionShape(shape.get());
                e.shape = std::move(shape);
            }
            e.pose = world;
            e.object->setWorldTransform(world.ToBt());
            AddOwnObject(e);
            NoteMoved(e);
        } else if (world != e.pose) {
            e.pose = world;
            e.object->setWorldTransform(world.ToBt());
            dynamics.updateSingleAabb(e.object.get());
            NoteMoved(e);
        }
        if (material) {
            e.object->setFriction(e.friction);
            e.object->setRestitution(e.bounciness);
        }
        return;
    }

    // A solid part of a body.
    const Pose relative = world.RelativeTo(body->pose);
    if (reshape || refilter || material) {
        if (reshape) {
            // The body or its compound still points at the old shape until Finalize swaps them, so
            // it is parked in retired instead of being freed now.
            body->retired.push_back(std::move(e.shape));
            e.shape = g.MakeShape();
        }
        e.pose = relative;
        body->rebuild = true;
    } else if (!relative.Near(e.pose)) {
        e.pose = relative;
        // A direct body uses the child's shape itself, which has nowhere to hold an offset.
        if (body->direct) {
            body->rebuild = true;  // off centre now: needs the compound
        } else if (!body->rebuild) {
            // With a rebuild pending this is skipped: childIndex may be out of date, and Finalize
            // will read e.pose anyway. The last argument makes the compound recompute its bounds.
            body->compound->updateChildTransform(e.childIndex, relative.ToBt(), true);
            if (body->inWorld) dynamics.updateSingleAabb(body->body.get());
        }
    }
}

// Expects a detached entry whose geometry, layer, trigger and material are already current. A
// child only joins the body's list here; Finalize puts it into Bullet.
void PhysicsWorld::Impl::Attach(PhysicsColliderEntry& e, Placement where, PhysicsBodyEntry* body,
                                const Pose& world) {
    e.placement = where;
    e.body = body;
    if (where == Placement::None) return;
    e.shape = e.geometry.MakeShape();
    if (where == Placement::Own) {
        e.pose = world;
        e.object = std::make_unique<btCollisionObject>();
        e.object->setCollisionShape(e.shape.get());
        e.object->setWorldTransform(world.ToBt());
        // WakeTouchingMoved gets from a contact back to this entry through the pointer, and checks
        // the index first to know what the pointer refers to.
        e.object->setUserPointer(&e);
        e.object->setUserIndex(kColliderObject);
        e.object->setFriction(e.friction);
        e.object->setRestitution(e.bounciness);
        AddOwnObject(e);
        NoteMoved(e);
        return;
    }
    e.pose = world.RelativeTo(body->pose);
    // Children stay sorted by order, so the compound is laid out the same way whatever sequence
    // the colliders were attached in.
    auto at = std::upper_bound(
        body->children.begin(), body->children.end(), &e,
        [](const PhysicsColliderEntry* a, const PhysicsColliderEntry* b) { return a->order < b->order; });
    body->children.insert(at, &e);
    body->rebuild = true;
}

// The object must be out of the world when this is called. Both masks are fully open, so they
// reject no pair by themselves.
void PhysicsWorld::Impl::AddOwnObject(PhysicsColliderEntry& e) {
    int flags = e.object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT;
    if (e.trigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    else
        flags &= ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    e.object->setCollisionFlags(flags);
    dynamics.addCollisionObject(e.object.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsWorld::Impl::Detach(PhysicsColliderEntry& e) {
    switch (e.placement) {
        case Placement::None:
            break;
        case Placement::Own:
            WakeTouching(e.object.get());
            // The world holds a plain pointer to the object, and the object one to its shape, so
            // removal comes first and the shape goes last.
            dynamics.removeCollisionObject(e.object.get());
            e.object.reset();
            e.shape.reset();
            break;
        case Placement::Child:
            std::erase(e.body->children, &e);
            e.body->retired.push_back(std::move(e.shape));
            e.body->rebuild = true;
            break;
    }
    e.placement = Placement::None;
    e.body = nullptr;
    e.childIndex = -1;
}

// Applies what the sync gathered for one body. It is taken out of the world, rebuilt if its parts
// changed, and added again, so that Bullet files it anew under its current flags, mass and pairs.
void PhysicsWorld::Impl::Finalize(PhysicsBodyEntry& b) {
    if (!b.rebuild && !b.readd) return;
    btRigidBody& body = *b.body;
    if (b.inWorld) {
        WakeTouching(&body);
        dynamics.removeRigidBody(&body);
        b.inWorld = false;
    }
    if (b.rebuild) {
        auto compound = std::make_unique<btCompoundShape>(true, int(b.children.size()));
        float friction = 0, bounciness = 0;
        for (size_t i = 0; i < b.children.size(); ++i) {
            PhysicsColliderEntry& child = *b.children[i];
            child.childIndex = int(i);
            compound->addChildShape(child.pose.ToBt(), child.shape.get());
            friction += child.friction;
            bounciness += child.bounciness;
        }
        // One material per Bullet body: the average of its colliders'.
        const float n = float(std::max<size_t>(1, b.children.size()));
        // Friction 0.4 and 0.8 give 0.6. With no children the sums are zero and n is held at 1,
        // which avoids dividing by zero.
        body.setFriction(b.children.empty() ? 0.6f : friction / n);
        body.setRestitution(bounciness / n);
        // A lone collider at the body's origin needs no compound, and using its shape directly is
        // what lets ApplyDetection turn on swept checks.
        b.direct = b.children.size() == 1 && b.children.front()->pose.Near(Pose{});
        body.setCollisionShape(b.direct ? static_cast<btCollisionShape*>(b.children.front()->shape.get())
                                        : compound.get());
        b.compound = std::move(compound);
        // Safe to free only now that neither the body nor its compound refers to the old shapes.
        b.retired.clear();
        b.rebuild = false;
    }
    // What the filter and queries see of it (the layer matrix may have changed too).
    b.layerBits = 0;
    b.collidesWith = 0;
    b.rayPasses = 0;
    for (const PhysicsColliderEntry* child : b.children) {
        // One bit per layer, so layer 3 sets 8. The masks are unions: a body counts as being on
        // every layer that any of its colliders uses.
        b.layerBits |= 1u << child->layer;
        b.collidesWith |= Physics::LayerCollisionMask(child->layer);
        b.rayPasses |= RayPassOf(child->geometry.kind);
    }
    int flags = body.getCollisionFlags();
    if (b.kinematic) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Must precede addRigidBody, which puts zero-mass bodies to sleep; Bullet refuses that
        // change in this state, and it derives kinematic velocity only for bodies that are awake.
        body.forceActivationState(DISABLE_DEACTIVATION);
        // Starts the interpolation frame at the current placement, so re-adding the body does not
        // turn an old jump into velocity.
        body.setInterpolationWorldTransform(body.getWorldTransform());
    } else {
        body.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // The plain setter refuses to leave DISABLE_DEACTIVATION, so a body that stops being
        // kinematic has to be forced, or it could never sleep again.
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    }
    ApplyMass(b);
    ApplyGravity(b);
    ApplyDetection(b);
    dynamics.addRigidBody(&body, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    if (!b.kinematic) body.activate(true);  // what it rests on may have changed with it
    b.inWorld = true;
    b.readd = false;
}

void PhysicsWorld::Impl::ApplyMass(PhysicsBodyEntry& b) {
    btRigidBody& body = *b.body;
    // The raw value is kept, not the clamped one, so that SyncBodySettings does not see a
    // difference on every sync.
    b.mass = b.rigidbody->mass;
    if (b.kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        body.updateInertiaTensor();
        return;
    }
    const float m = std::max(kMinimumMass, b.rigidbody->mass);
    btVector3 inertia(0.1f * m, 0.1f * m, 0.1f * m);  // no solid part: turn like a small ball
    if (b.children.size() == 1) {
        const PhysicsColliderEntry& only = *b.children.front();
        only.shape->calculateLocalInertia(m, inertia);
        // Parallel axes: the shape may sit away from the body's origin.
        const btVector3 d = engine::ToBt(only.pose.position);
        // For mass 3 and an offset of (0, 2, 0) this adds 12 about x and z and nothing about y,
        // since the offset lies along that axis.
        inertia += m * btVector3(d.y() * d.y() + d.z() * d.z(), d.x() * d.x() + d.z() * d.z(),
                                 d.x() * d.x() + d.y() * d.y());
    } else if (!b.children.empty()) {
        b.compound->calculateLocalInertia(m, inertia);
    }
    body.setMassProps(m, inertia);
    body.updateInertiaTensor();
}

void PhysicsWorld::Impl::ApplyGravity(PhysicsBodyEntry& b) {
    // Without this flag addRigidBody would overwrite the gravity set below with the world's own.
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.body->setGravity(b.gravity && !b.kinematic ? engine::ToBt(gravity) : btVector3(0, 0, 0));
}

void PhysicsWorld::Impl::ApplyDetection(PhysicsBodyEntry& b) {
    btRigidBody& body = *b.body;
    if (b.detection == CollisionDetectionMode::Discrete || b.kinematic || !b.direct) {
        body.setCcdMotionThreshold(0);
        return;
    }
    // Swept-sphere checks once the body moves more than about half its thinnest size in a step.
    // Bullet sweeps convex bodies only, so a body of several colliders stays discrete.
    btVector3 lo, hi;
    btTransform identity;
    identity.setIdentity();
    body.getCollisionShape()->getAabb(identity, lo, hi);
    const btVector3 half = (hi - lo) * 0.5f;
    // The floor matters for very flat shapes, as Bullet treats a motion threshold of zero as swept
    // checks being off. A box 0.2 thick gives r = 0.1, a threshold of 0.05 and a sphere radius of
    // 0.08.
    const float r = std::max(1e-3f, float(half[half.minAxis()]));
    body.setCcdMotionThreshold(r * 0.5f);
    body.setCcdSweptSphereRadius(r * 0.8f);
}

// Wakes the bodies in contact with an object that is about to leave the world or change. It relies
// on the contacts of the last collision pass, so call it before removing the object.
void PhysicsWorld::Impl::WakeTouching(const btCollisionObject* object) {
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        // A manifold can exist while only the bounding boxes overlap; without contact points
        // nothing is really touching.
        if (m->getNumContacts() == 0) continue;
        const btCollisionObject* other = nullptr;
        if (m->getBody0() == object) other = m->getBody1();
        if (m->getBody1() == object) other = m->getBody0();
        if (other && other->getUserIndex() == kBodyObject) const_cast<btCollisionObject*>(other)->activate();
    }
}

void PhysicsWorld::Impl::WakeTouchingMoved() {
    // A sleeping body does not notice a collider moved from under it; Bullet only wakes bodies
    // touched by active ones.
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const btCollisionObject* pair[2] = {m->getBody0(), m->getBody1()};
        // Bullet may put the collider on either side of the pair, so both are tried.
        for (int side = 0; side < 2; ++side) {
            const btCollisionObject* a = pair[side];
            const btCollisionObject* b = pair[1 - side];
            if (a->getUserIndex() != kColliderObject || b->getUserIndex() != kBodyObject) continue;
            if (static_cast<const PhysicsColliderEntry*>(a->getUserPointer())->moved)
                const_cast<btCollisionObject*>(b)->activate();
        }
    }
    for (PhysicsColliderEntry* e : movedThisSync) e->moved = false;
    movedThisSync.clear();
}

// The flag keeps an entry from being listed twice and lets WakeTouchingMoved test each contact
// without searching the list. Both are reset there, after the pass.
void PhysicsWorld::Impl::NoteMoved(PhysicsColliderEntry& e) {
    if (!e.moved) movedThisSync.push_back(&e);
    e.moved = anyMoved = true;
}

// Ends every recorded pair that includes the collider with this order, on either side of the key.
// The records move to pendingExits before being erased, so their contents outlive the map entry.
void PhysicsWorld::Impl::EndPairsOf(uint64_t order) {
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->first.first == order || it->first.second == order) {
            pendingExits.push_back(std::move(it->second));
            it = pairs.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
