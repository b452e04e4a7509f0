/*
 * Passes velocity, force, torque and sleep calls on to a Bullet body while entry_ is set. Without
 * an entry, the velocity calls work on the stored fields alone, and forces, torques and sleep
 * calls do nothing. Calls that change the body run PrepareBody first and only then look at its
 * kinematic flag or mass.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/World.h"
#include "engine/physics/detail/PhysicsInternal.h"
#include "engine/resource/TypeRegistry.h"

namespace engine {

Rigidbody::~Rigidbody() {
    // The world's entry holds a raw pointer back to this component, so it must be dropped before
    // the component is gone.
    if (physics_) physics_->RemoveBody(this);
}

void Rigidbody::OnEnable() {
    if (World* w = world()) w->Service<PhysicsWorld>().AddBody(this);
}

void Rigidbody::OnDisable() {
    if (physics_) physics_->RemoveBody(this);
}

glm::vec3 Rigidbody::velocity() const {
    return entry_ ? ToGlm(entry_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(const glm::vec3& v) {
    // Written even when a body exists, though velocity() then reads Bullet's value instead of this
    // one.
    velocity_ = v;
    if (!entry_) return;
    physics_->PrepareBody(this);
    entry_->body->setLinearVelocity(ToBt(v));
    entry_->body->activate();
}

glm::vec3 Rigidbody::angularVelocity() const {
    return entry_ ? ToGlm(entry_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
    angularVelocity_ = w;
    if (!entry_) return;
    physics_->PrepareBody(this);
    entry_->body->setAngularVelocity(ToBt(w));
    entry_->body->activate();
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (!entry_) return;
    physics_->PrepareBody(this);
    // Tests the setting as applied to the body, not the isKinematic field, hence after
    // PrepareBody.
    if (entry_->kinematic) return;
    btRigidBody& b = *entry_->body;
    const btVector3 f = ToBt(force);
    // Mass recovered from Bullet's inverse: 0.5 gives 2. The inverse must not be 0 here.
    const btScalar m = 1 / b.getInvMass();
    switch (mode) {
        case ForceMode::Force:
            b.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides a force by the mass, so multiplying first cancels it: mass 2 and
            // acceleration 3 give force 6, and 6 / 2 is 3 again.
            b.applyCentralForce(f * m);
            break;
        case ForceMode::Impulse:
            b.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            b.applyCentralImpulse(f * m);
            break;
    }
    b.activate();
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode) {
    if (!entry_) return;
    physics_->PrepareBody(this);
    if (entry_->kinematic) return;
    btRigidBody& b = *entry_->body;
    const btVector3 f = ToBt(force);
    // Bullet takes the lever arm from the centre of mass in world axes, while position is a world
    // point. A point at the centre gives a zero arm and no spin.
    const btVector3 arm = ToBt(position) - b.getCenterOfMassPosition();
    const btScalar m = 1 / b.getInvMass();
    switch (mode) {
        case ForceMode::Force:
            b.applyForce(f, arm);
            break;
        case ForceMode::Acceleration:
            b.applyForce(f * m, arm);
            break;
        case ForceMode::Impulse:
            b.applyImpulse(f, arm);
            break;
        case ForceMode::VelocityChange:
            // Only the linear part becomes independent of mass; the spin still goes through the
            // body's inertia.
            b.applyImpulse(f * m, arm);
            break;
    }
    b.activate();
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (!entry_) return;
    physics_->PrepareBody(this);
    if (entry_->kinematic) return;
    btRigidBody& b = *entry_->body;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            b.applyTorque(t);
            break;
        case ForceMode::Impulse:
            b.applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            // setAngularVelocity does not apply the angular factor, so it is applied here: an axis
            // with factor 0 gains no spin.
            b.setAngularVelocity(b.getAngularVelocity() + t * b.getAngularFactor());
            break;
        case ForceMode::Acceleration: {
            // The torque that gives this angular acceleration: the world inertia times it.
            const btMatrix3x3& r = b.getWorldTransform().getBasis();
            // Turns into the body's axes, scales by the local inertia and turns back. Unrotated,
            // with inertia (1, 2, 3), an acceleration of (0, 5, 0) needs torque (0, 10, 0).
            b.applyTorque(r.scaled(b.getLocalInertia()) * r.transpose() * t);
            break;
        }
    }
    b.activate();
}

void Rigidbody::Sleep() {
    if (!entry_) return;
    physics_->PrepareBody(this);
    btRigidBody& b = *entry_->body;
    if (entry_->kinematic) return;
    // Cleared first, so the body does not resume its old motion when it wakes.
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
    b.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (!entry_) return;
    physics_->PrepareBody(this);
    // Forced, because a plain activate() passes over static and kinematic objects.
    entry_->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    // A body Bullet has only marked as wanting to sleep still counts as awake.
    return entry_ && entry_->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine

REGISTER_COMPONENT_NAMED(engine::Rigidbody, "Rigidbody", FIELD(mass), FIELD(drag), FIELD(angularDrag),
                         FIELD(useGravity), FIELD(isKinematic), FIELD(collisionDetectionMode),
                         FIELD(constraints));
