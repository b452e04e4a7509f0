/*
 * Launches one physical bullet and follows it to its end. Start turns the scatter, volley and aim
 * settings into a velocity for the rigid body found in OnEnable, so those settings must be in
 * place before Start runs. Update then runs the clocks that lead to the freeze in SelfDestroy and
 * to the object's removal, while OnCollisionEnter pushes ragdoll parts and ends the flight at an
 * enemy. The freeze and the enemy contact both finish in Stop.
 */
#include "projectiles/BulletBehavior.h"

#include <glm/gtx/quaternion.hpp>

#include "data/EnemyData.h"
#include "data/SettingLog.h"
#include "enemies/EnemyController.h"
#include "enemies/RagdollManager.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resource/Template.h"
#include "engine/resource/TypeRegistry.h"
#include "projectiles/Bullet.h"
#include "projectiles/HitReaction.h"

namespace {
const glm::vec3 kForward(0, 0, 1), kUp(0, 1, 0), kLeft(-1, 0, 0);
}  // namespace

void BulletBehavior::OnEnable() {
    rb = gameObject()->GetComponent<engine::Rigidbody>();
    if (!rb) SettingLog::Log("BulletBehavior: no rigid body on \"" + gameObject()->name() + "\"");
    // The interval counts as already served, so the first contact can push at once.
    hitTimer = hitInterval;
}

void BulletBehavior::Start() {
    // The ray-cast bullet's deflection: an angle off the forward axis, rolled about it.
    const float r = engine::Random::Value();
    glm::quat roll;
    float angle;
    if (gaussianDistribution) {
        roll = glm::angleAxis(glm::radians(r * 180.0f), kForward);
        angle = scatteringAngle * Bullet::RandomInNormal();
    } else {
        roll = glm::angleAxis(glm::radians(r * 360.0f), kForward);
        angle = scatteringAngle * engine::Random::Value();
    }
    scatteringDir = (roll * glm::angleAxis(glm::radians(angle), kUp)) * scatteringDir;
    // Scales the vertical scatter without restoring the vector's length: 10 degrees off axis,
    // rolled straight up, becomes (0, 0, 0.985) at factor 0, so a speed of 200 drops to about 197.
    scatteringDir.y *= scatteringYCoe;
    initialPos = transform()->position();
    initialVelocity = volleyOffset * scatteringDir * initialSpeed;
    aimingHigh = glm::angleAxis(glm::radians(aimingHighAngle), kLeft);
    // Quaternions apply right to left: the player's heading turns the shot first, then the raise
    // tilts it about the world's left axis.
    bulletInitialVelocity = (aimingHigh * playerDir) * initialVelocity;
    if (engine::Rigidbody* body = rb.Get()) body->setVelocity(bulletInitialVelocity);
}

void BulletBehavior::Update() {
    const float t = engine::Time::deltaTime();
    hitTimer += t;
    bulletLifeTimer += t;
    bulletSelfDestroyTimer += t;
    if (bulletSelfDestroyTimer >= bulletSelfDestroyTime) SelfDestroy();
    if (bulletLifeTimer >= bulletLifeTime) gameObject()->world()->Destroy(gameObject());
}

void BulletBehavior::Stop() {
    if (engine::Rigidbody* body = rb.Get()) {
        body->setVelocity(glm::vec3(0.f));
        body->collisionDetectionMode = engine::CollisionDetectionMode::ContinuousSpeculative;
        body->isKinematic = true;
    }
    if (auto* box = gameObject()->GetComponent<engine::BoxCollider>()) box->setEnabled(false);
}

void BulletBehavior::SelfDestroy() {
    // Update calls this on each frame once the time is up; the flag lets just the first call
    // through.
    if (isSelfDestroyed) return;
    isSelfDestroyed = true;
    if (engine::Rigidbody* body = rb.Get()) {
        body->collisionDetectionMode = engine::CollisionDetectionMode::ContinuousSpeculative;
        body->isKinematic = true;
    }
    // Takes back the overshoot of a late frame: 200 units per second for 0.1 s ends 20 units from
    // the start, even if the frame came at 0.117 s.
    transform()->setPosition(initialPos + bulletInitialVelocity * bulletSelfDestroyTime);
    if (!bulletSelfDestroyPrefab.empty())
        bulletSelfDestroy = engine::Instantiate(bulletSelfDestroyPrefab, gameObject());
    Stop();
}

void BulletBehavior::OnCollisionEnter(const engine::Collision& collision) {
    engine::Object* other = collision.gameObject();
    if (!other) return;
    if (hitTimer >= hitInterval) {
        auto* part = other->GetComponent<RagdollBodyPart>();
        RagdollManager* ragdoll = part ? part->ragdoll.Get() : nullptr;
        if (part && ragdoll && rb) {
            float fix = 1;
            if (EnemyController* e = ragdoll->gameObject()->GetComponentInParent<EnemyController>(true);
                e && e->EnemyTableData)
                fix = e->EnemyTableData->m_RagdollFix;
            // A launch velocity of length 200 with a fix of 1 gives 60 along it plus 0.1 upward;
            // the body's mass multiplies both below.
            const glm::vec3 F = initialVelocity * 0.3f * fix + glm::vec3(0, 0.1f, 0);
            auto* reaction = ragdoll->gameObject()->GetComponent<HitReaction>();
            if (!reaction) reaction = ragdoll->gameObject()->AddComponent<HitReaction>();
            reaction->Hit(other, F * rb->mass);
        }
        // Contact with something other than a ragdoll part restarts the interval too.
        hitTimer = 0;
    }
    if (!other->CompareTag("Enemy")) return;
    if (!bulletImpactPrefab.empty() && !collision.contacts.empty()) {
        const engine::ContactPoint& c = collision.contacts.front();
        if (engine::Object* fx = engine::Instantiate(bulletImpactPrefab)) {
            fx->transform()->setPosition(c.point);
            // Normalizing a zero normal would give NaN, so such a contact leaves the effect's
            // rotation as it was.
            if (glm::length(c.normal) > 0)
                fx->transform()->setRotation(glm::rotation(kUp, glm::normalize(c.normal)));
            bulletImpact = fx;
        }
    }
    Stop();
}

REGISTER_COMPONENT(BulletBehavior, FIELD(hitInterval), FIELD(initialSpeed), FIELD(bulletLifeTime),
                   FIELD(bulletSelfDestroyTime), FIELD(bulletImpactPrefab), FIELD(bulletSelfDestroyPrefab));
