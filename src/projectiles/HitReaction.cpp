/*
 * Turns a hit into one physics impulse and records it, dropping hits that follow an accepted one
 * too soon.
 */
#include "projectiles/HitReaction.h"

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

bool HitReaction::Hit(engine::Object* part, const glm::vec3& force) {
    const double now = engine::Time::timeAsDouble();
    if (now - lastHitTime < minHitInterval) return false;
    lastHitTime = now;
    ++reactions;
    lastForce = force;
    lastPart = part;
    // Without a movable body there is no push, yet the hit still counts.
    if (auto* body = part ? part->GetComponentInParent<engine::Rigidbody>() : nullptr)
        if (!body->isKinematic) body->AddForce(force, engine::ForceMode::Impulse);
    return true;
}
