/*
 * Switches an enemy's single rigid body between physics and animation. StartFullRagdoll makes it
 * dynamic and pushes it, BlendToAnimation stops it and makes it kinematic again, and both keep the
 * ragdolled flag in step.
 */
#include "enemies/RagdollManager.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(RagdollBodyPart, FIELD(index), FIELD(ragdoll));
REGISTER_COMPONENT(RagdollManager, FIELD(bones), FIELD(useRagdoll));

void RagdollManager::Awake() {
    restLocalPosition = transform()->localPosition();
}

// Null for an index past the end or an empty bone handle.
RagdollBodyPart* RagdollManager::BodyPart(size_t boneIndex) const {
    if (boneIndex >= bones.size() || !bones[boneIndex]) return nullptr;
    return bones[boneIndex]->GetComponent<RagdollBodyPart>();
}

void RagdollManager::StartFullRagdoll(int partIndex, const glm::vec3& hitForce,
                                      const glm::vec3& overallForce) {
    lastHitPart = partIndex;
    lastHitForce = hitForce;
    lastOverallForce = overallForce;
    ragdolled = true;
    engine::Rigidbody* body = gameObject()->GetComponent<engine::Rigidbody>();
    if (!body) body = gameObject()->AddComponent<engine::Rigidbody>();
    // The body has to be dynamic before the pushes, as a kinematic one does not respond to forces.
    body->isKinematic = false;
    body->useGravity = true;
    // An invalid part index, such as -1, puts the hit at the object's own position. A push away
    // from the centre of mass also spins the body.
    glm::vec3 at = transform()->position();
    if (partIndex >= 0 && size_t(partIndex) < bones.size() && bones[size_t(partIndex)])
        at = bones[size_t(partIndex)]->transform()->position();
    body->AddForceAtPosition(hitForce, at, engine::ForceMode::Impulse);
    body->AddForce(overallForce, engine::ForceMode::Impulse);
}

void RagdollManager::BlendToAnimation() {
    ragdolled = false;
    if (auto* body = gameObject()->GetComponent<engine::Rigidbody>()) {
        // Motion is cleared while the body is still dynamic, so no old speed is left for the next
        // tumble.
        body->setVelocity(glm::vec3(0.0f));
        body->setAngularVelocity(glm::vec3(0.0f));
        body->isKinematic = true;
    }
    transform()->setLocalRotation(glm::quat(1, 0, 0, 0));
}
