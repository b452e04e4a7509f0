/*
 * Keeps one World's colliders and bodies registered with a Bullet simulation and runs its fixed
 * step. Components come and go through the Add and Remove methods, which link each to an entry and
 * set structureChanged, so that the next use does a full sync. A step syncs transforms into
 * Bullet, simulates, writes dynamic bodies back and compares the touching pairs with the previous
 * step's to find what began or ended. Events go out last, because their callbacks may change any
 * of this state.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/detail/PhysicsInternal.h"

namespace engine {
namespace {

// Solid pairs count as touching up to this gap, so a body resting on the ground, which Bullet
// holds a hair above or below the surface, stays in one contact instead of flickering.
constexpr float kTouchSlop = 1e-3f;

// The two materials meet halfway (Bullet multiplies them by default).
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    // Friction 0.6 against 0.2 gives 0.4, where a product would give 0.12.
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

}  // namespace

PhysicsWorld::Impl::Impl(World& w) : world(w) {
    // Installed before any object is added, because Bullet asks the filter when a pair forms, not
    // again for a cached pair.
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    dynamics.setGravity(btVector3(0, 0, 0));  // every body gets its own, see ApplyGravity
    // These two are Bullet globals, so they apply to every simulation in the process.
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
}

// Bullet's world holds plain pointers, so objects are taken out before the entries owning them are
// freed.
PhysicsWorld::Impl::~Impl() {
    for (auto& e : colliders)
        if (e->placement == Placement::Own) dynamics.removeCollisionObject(e->object.get());
    for (auto& b : bodies)
        if (b->inWorld) dynamics.removeRigidBody(b->body.get());
}

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<Impl>(world)) {}

PhysicsWorld::~PhysicsWorld() {
    // Components normally leave first (OnDisable); anything left must not point at us.
    for (auto& e : impl_->colliders) {
        // The entries are freed with impl_ once this destructor body ends, so the links to them
        // are cut here.
        e->collider->physics_ = nullptr;
        e->collider->entry_ = nullptr;
    }
    for (auto& b : impl_->bodies) {
        b->rigidbody->physics_ = nullptr;
        b->rigidbody->entry_ = nullptr;
    }
}

size_t PhysicsWorld::colliderCount() const {
    return impl_->colliders.size();
}

size_t PhysicsWorld::bodyCount() const {
    return impl_->bodies.size();
}

size_t PhysicsWorld::readWholeLastSync() const {
    return impl_->readWhole;
}

// Only registers the collider; Bullet learns of it at a later sync. A repeated call does nothing.
void PhysicsWorld::AddCollider(Collider* collider) {
    if (collider->entry_) return;
    auto e = std::make_unique<PhysicsColliderEntry>();
    e->collider = collider;
    // Numbers are never reused and bodies draw from the same counter, so one identifies a collider
    // in a PairKey and sorts by time of registration.
    e->order = impl_->nextOrder++;
    collider->physics_ = this;
    collider->entry_ = e.get();
    Object* o = collider->gameObject();
    // Must be matched by the -1 in RemoveCollider.
    impl_->world.WatchMoves(o, 1);
    impl_->collidersByObject[o].push_back(e.get());
    impl_->colliders.push_back(std::move(e));
    impl_->structureChanged = true;
}

void PhysicsWorld::RemoveCollider(Collider* collider) {
    PhysicsColliderEntry* e = collider->entry_;
    collider->physics_ = nullptr;
    collider->entry_ = nullptr;
    if (!e) return;
    // Done while the entry still exists; the exits themselves wait for the next FixedStep.
    impl_->EndPairsOf(e->order);
    impl_->Detach(*e);
    Object* o = collider->gameObject();
    impl_->world.WatchMoves(o, -1);
    if (auto it = impl_->collidersByObject.find(o); it != impl_->collidersByObject.end()) {
        std::erase(it->second, e);
        if (it->second.empty()) impl_->collidersByObject.erase(it);
    }
    std::erase(impl_->movedThisSync, e);
    // Frees the entry, so the raw pointers in the other lists have to be gone by now.
    std::erase_if(impl_->colliders, [e](const auto& p) { return p.get() == e; });
    impl_->structureChanged = true;
}

void PhysicsWorld::AddBody(Rigidbody* rigidbody) {
    if (rigidbody->entry_) return;
    auto b = std::make_unique<PhysicsBodyEntry>();
    b->rigidbody = rigidbody;
    b->order = impl_->nextOrder++;
    const Transform* t = rigidbody->transform();
    b->pose = Pose{t->position(), t->rotation()};
    b->compound = std::make_unique<btCompoundShape>(true, 0);
    // There is no motion state, so the start pose is given directly and WriteBack reads the body's
    // world transform. A non-zero mass makes Bullet create the body as dynamic.
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b->compound.get(), btVector3(0.1f, 0.1f, 0.1f));
    info.m_startWorldTransform = b->pose.ToBt();
    b->body = std::make_unique<btRigidBody>(info);
    // Leads from a raw Bullet object back to its entry; the user index tells which entry type the
    // pointer means.
    b->body->setUserPointer(b.get());
    b->body->setUserIndex(kBodyObject);
    // Asleep after two seconds below 0.1 units/s and 0.1 rad/s (Bullet's own 0.8 and 1 would
    // freeze slow debris mid-slide).
    b->body->setSleepingThresholds(0.1f, 0.1f);
    // Takes up the velocities that RemoveBody saved, so motion survives leaving and rejoining the
    // simulation.
    b->body->setLinearVelocity(ToBt(rigidbody->velocity_));
    b->body->setAngularVelocity(ToBt(rigidbody->angularVelocity_));
    rigidbody->physics_ = this;
    rigidbody->entry_ = b.get();
    Object* o = rigidbody->gameObject();
    impl_->world.WatchMoves(o, 1);
    impl_->bodyByObject.emplace(o, b.get());
    impl_->bodies.push_back(std::move(b));
    // The colliders below may belong to it now.
    impl_->MarkBelow(o);
    impl_->structureChanged = true;
}

void PhysicsWorld::RemoveBody(Rigidbody* rigidbody) {
    PhysicsBodyEntry* b = rigidbody->entry_;
    rigidbody->physics_ = nullptr;
    rigidbody->entry_ = nullptr;
    if (!b) return;
    rigidbody->velocity_ = ToGlm(b->body->getLinearVelocity());
    rigidbody->angularVelocity_ = ToGlm(b->body->getAngularVelocity());
    // Its colliders stay and turn static (or join a body further up) at the next sync.
    for (auto& e : impl_->colliders) {
        if (e->body != b) continue;
        e->dirty = true;
        // A compound child has no Bullet object of its own, and the compound goes away with the
        // body, so resetting the fields is enough.
        if (e->placement == Placement::Child) {
            e->placement = Placement::None;
            e->body = nullptr;
            e->childIndex = -1;
        } else {
            impl_->Detach(*e);
        }
    }
    if (b->inWorld) {
        // Must come before the removal, which makes Bullet drop the body's contacts without waking
        // sleeping neighbours.
        impl_->WakeTouching(b->body.get());
        impl_->dynamics.removeRigidBody(b->body.get());
    }
    impl_->world.WatchMoves(rigidbody->gameObject(), -1);
    auto it = impl_->bodyByObject.find(rigidbody->gameObject());
    // emplace in AddBody keeps an object's first entry, so the map may point at another body.
    if (it != impl_->bodyByObject.end() && it->second == b) impl_->bodyByObject.erase(it);
    std::erase_if(impl_->bodies, [b](const auto& p) { return p.get() == b; });
    impl_->structureChanged = true;
}

void PhysicsWorld::PrepareBody(Rigidbody* rigidbody) {
    // New or removed components can change which colliders a body has, so this case needs the full
    // sync; otherwise one body is enough.
    if (impl_->structureChanged) {
        impl_->SyncAll();
        return;
    }
    PhysicsBodyEntry* b = rigidbody->entry_;
    if (!b) return;
    impl_->TakeMoves();
    impl_->SyncBodySettings(*b, false);
    impl_->SyncBodyPose(*b);
    impl_->Finalize(*b);
}

Rigidbody* PhysicsWorld::FindBodyOf(const Collider* collider) const {
    const PhysicsBodyEntry* b = impl_->FindBody(collider->gameObject());
    return b ? b->rigidbody : nullptr;
}

void PhysicsWorld::SyncTransforms() {
    impl_->SyncAll();
}

void PhysicsWorld::FixedStep(World&) {
    Impl& s = *impl_;
    s.SyncAll();
    const float dt = Time::fixedDeltaTime();
    s.ApplyDrag(dt);
    // Read before the solver runs, so that a collision reports the approach and not the rebound.
    for (auto& b : s.bodies) b->velocityBeforeStep = ToGlm(b->body->getLinearVelocity());
    // Variable-step mode with the fixed step as its length: exactly one Bullet step, no
    // interpolation and no accumulator of Bullet's own.
    s.dynamics.stepSimulation(dt, 0);
    // Comes before the events, so callbacks read this step's transforms.
    s.WriteBack();

    std::map<PairKey, PairState> now = s.CollectPairs();
    std::vector<const PairState*> exits, enters;
    // With pairs 1-2 and 1-3 before and 1-3 and 2-3 now, 1-2 exits, 2-3 enters and 1-3 stays
    // silent.
    for (const auto& [key, pair] : s.pairs)
        if (!now.contains(key)) exits.push_back(&pair);
    for (const auto& [key, pair] : now)
        if (!s.pairs.contains(key)) enters.push_back(&pair);

    // The callbacks may enable, disable or destroy colliders, so they work from copies.
    std::vector<PairState> ended;
    // The swap also empties pendingExits, so pairs ended by a callback wait for the next step.
    ended.swap(s.pendingExits);
    // These pointers lead into s.pairs, so the copies must be made before the map is replaced
    // below.
    for (const PairState* p : exits) ended.push_back(*p);
    std::vector<PairState> began;
    for (const PairState* p : enters) began.push_back(*p);
    s.pairs = std::move(now);
    // `began` has its own copy of the contacts; a pair that later exits from this map reports
    // none.
    for (auto& [key, pair] : s.pairs) pair.contacts.clear();

    for (const PairState& p : ended) s.Deliver(p, false, p.trigger);
    for (const PairState& p : began) s.Deliver(p, true, p.trigger);
}

void PhysicsWorld::Impl::WriteBack() {
    for (auto& b : bodies) {
        // Kinematic bodies follow their transform, so nothing is written back for them.
        if (b->kinematic || !b->inWorld) continue;
        const btTransform& tf = b->body->getWorldTransform();
        Transform* t = b->rigidbody->transform();
        t->setPosition(ToGlm(tf.getOrigin()));
        t->setRotation(ToGlm(tf.getRotation()));
        // What the transform now reads, so that only a move by hand counts as a teleport.
        b->pose = Pose{t->position(), t->rotation()};
    }
}

// Folds all contact points between two colliders into one PairState. The map sorts by key, so the
// order of events does not depend on Bullet's manifold order.
std::map<PairKey, PairState> PhysicsWorld::Impl::CollectPairs() const {
    std::map<PairKey, PairState> out;
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m =
            const_cast<btCollisionDispatcher&>(dispatcher).getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            // A body's compound holds several colliders in one Bullet object; the point's child
            // index picks the one touched, so one manifold can feed several pairs.
            PhysicsColliderEntry* a = ResolveCollider(m->getBody0(), pt.m_index0);
            PhysicsColliderEntry* b = ResolveCollider(m->getBody1(), pt.m_index1);
            if (!a || !b || a == b) continue;
            // Two colliders without a body also compare equal here, hence the null test; the body
            // rule below drops them.
            if (a->body && a->body == b->body) continue;
            // Colliders of one body on different layers: the body collides as the union of its
            // layers, but each collider reports only what its own layer allows.
            if (!(Physics::LayerCollisionMask(a->layer) & (1u << b->layer))) continue;
            const bool trigger = a->trigger || b->trigger;
            // A trigger pair needs any body, a solid pair a non-kinematic one. A kinematic lift
            // therefore reports entering a trigger but not touching a static wall.
            if (trigger ? !(a->body || b->body)
                        : !((a->body && !a->body->kinematic) || (b->body && !b->body->kinematic)))
                continue;
            // Bullet also keeps points that are still apart. At a gap of 0.0005 a solid pair
            // counts as touching, a trigger pair does not.
            if (pt.getDistance() > (trigger ? 0.f : kTouchSlop)) continue;

            // Bullet may list the two bodies either way round; sorting by order gives a pair the
            // same key every step.
            const bool aFirst = a->order < b->order;
            const PhysicsColliderEntry* first = aFirst ? a : b;
            const PhysicsColliderEntry* second = aFirst ? b : a;
            // The trigger flag is part of the key, so switching isTrigger during a touch ends one
            // pair and begins another.
            auto [it, fresh] = out.try_emplace(PairKey{first->order, second->order, trigger});
            PairState& s = it->second;
            if (fresh) {
                s.first = first->collider;
                s.second = second->collider;
                s.trigger = trigger;
                auto velocity = [](const PhysicsBodyEntry* body) {
                    if (!body) return glm::vec3(0.f);
                    // Bullet works out a kinematic body's velocity during the step, so that one is
                    // read afterwards.
                    return body->kinematic ? ToGlm(body->body->getLinearVelocity())
                                           : body->velocityBeforeStep;
                };
                // Keeps the object, not the Rigidbody, so an exit still reaches it after the body
                // component is gone.
                if (first->body) s.firstBody = first->body->rigidbody->gameObject();
                if (second->body) s.secondBody = second->body->rigidbody->gameObject();
                s.firstVelocity = velocity(first->body);
                s.secondVelocity = velocity(second->body);
            }
            if (trigger) continue;
            // Bullet's normal points from body 1 towards body 0.
            const glm::vec3 onA = ToGlm(pt.getPositionWorldOnA());
            const glm::vec3 onB = ToGlm(pt.getPositionWorldOnB());
            const glm::vec3 normal = ToGlm(pt.m_normalWorldOnB);
            // Stored from the first collider's view: if `a` is the second, the points swap and the
            // normal flips.
            s.contacts.push_back(aFirst ? RawContact{onA, onB, normal, pt.getDistance()}
                                        : RawContact{onB, onA, -normal, pt.getDistance()});
        }
    }
    return out;
}

// Tells the first collider's side, then the second's. Handles are resolved again before each call,
// because any callback may destroy a collider or a behaviour still to be told.
void PhysicsWorld::Impl::Deliver(const PairState& pair, bool enter, bool trigger) {
    for (int side = 0; side < 2; ++side) {
        const Handle<Collider>& self = side == 0 ? pair.first : pair.second;
        const Handle<Collider>& other = side == 0 ? pair.second : pair.first;
        const Handle<Object>& bodyObject = side == 0 ? pair.firstBody : pair.secondBody;
        Collider* me = self.Get();
        if (!me || !other) continue;

        Collision collision;
        if (!trigger) {
            const float sign = side == 0 ? 1.f : -1.f;
            for (const RawContact& c : pair.contacts)
                collision.contacts.push_back(ContactPoint{
                    side == 0 ? c.onSecond : c.onFirst, c.towardsFirst * sign, c.distance, me, other.Get()});
            // If the first falls at -5 onto a resting second, the first is told +5 and the second
            // -5.
            collision.relativeVelocity = side == 0 ? pair.secondVelocity - pair.firstVelocity
                                                   : pair.firstVelocity - pair.secondVelocity;
        }

        // Listed before the first call, since a callback may add or remove components during the
        // walk.
        std::vector<Handle<Behaviour>> targets;
        auto collect = [&targets](const Object* o) {
            for (const auto& c : o->components())
                if (Behaviour* b = AsBehaviour(c.get())) targets.emplace_back(b);
        };
        collect(me->gameObject());
        // A body on the collider's own object is already covered; collecting it again would report
        // twice.
        if (const Object* bo = bodyObject.Get(); bo && bo != me->gameObject()) collect(bo);

        for (const Handle<Behaviour>& h : targets) {
            Collider* o = other.Get();
            // An earlier target may have destroyed either collider, which ends the reports for
            // this side.
            if (!o || !self) break;
            Behaviour* b = h.Get();
            if (!b || !PhysicsWorld::Listening(b)) continue;
            collision.collider = o;
            if (trigger) {
                if (enter)
                    PhysicsWorld::SendTriggerEnter(b, o);
                else
                    PhysicsWorld::SendTriggerExit(b, o);
            } else {
                if (enter)
                    PhysicsWorld::SendCollisionEnter(b, collision);
                else
                    PhysicsWorld::SendCollisionExit(b, collision);
            }
        }
    }
}

}  // namespace engine
