/*
 * Breaks boxes into physical pieces. Shatter replaces one part with eight half-size boxes flying
 * away from the hit point, ShatterAll does so for the parts under an owner and gathers the pieces
 * there, and LaunchDebris separately throws bodies that already exist. The shattered flag makes
 * each part break once.
 */
#include "enemies/MeshShatter.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(MeshShatter, FIELD(force));

std::vector<engine::Object*> MeshShatter::Shatter(const glm::vec3& worldPoint) {
    std::vector<engine::Object*> out;
    // A repeated call gives an empty list, so ShatterAll can run again without doubling the
    // pieces.
    if (shattered) return out;
    shattered = true;
    engine::Transform* t = transform();
    const glm::vec3 size = t->lossyScale();
    const engine::MeshRenderer* look = gameObject()->GetComponent<engine::MeshRenderer>();
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose the sides: i = 5 sets bits 0 and 2 and gives (0.25,
        // -0.25, 0.25). Half-size boxes centred at these quarter points exactly fill a unit box.
        const glm::vec3 corner((i & 1) ? 0.25f : -0.25f, (i & 2) ? 0.25f : -0.25f, (i & 4) ? 0.25f : -0.25f);
        engine::Object* piece = world()->CreateObject(gameObject()->name() + "_Fragment");
        piece->transform()->setPosition(t->TransformPoint(corner));
        piece->transform()->setRotation(t->rotation());
        // The piece has no parent yet, so its local scale is its world scale.
        piece->transform()->setLocalScale(size * 0.5f);
        auto* r = piece->AddComponent<engine::MeshRenderer>();
        r->mesh = "box";
        if (look) r->setMaterials(look->materials());
        piece->AddComponent<engine::BoxCollider>();
        auto* body = piece->AddComponent<engine::Rigidbody>();
        body->mass = 5;
        glm::vec3 away = piece->transform()->position() - worldPoint;
        // A piece centred on the hit point has no direction, and normalizing a zero vector would
        // give NaN. VelocityChange ignores mass, so force is a speed here.
        if (glm::length(away) > 1e-4f)
            body->AddForce(glm::normalize(away) * force, engine::ForceMode::VelocityChange);
        out.push_back(piece);
    }
    // Hidden rather than destroyed, so the component and its flag remain.
    gameObject()->SetActive(false);
    return out;
}

std::vector<engine::Object*> MeshShatter::ShatterAll(engine::Object* owner, const glm::vec3& worldPoint,
                                                     bool fragmentColliders) {
    std::vector<engine::Object*> all;
    if (!owner) return all;
    for (MeshShatter* part : owner->GetComponentsInChildren<MeshShatter>(true))
        for (engine::Object* fragment : part->Shatter(worldPoint)) {
            // Pieces go under the owner, not under the broken part, which is inactive and would
            // hide them. They keep their world placement.
            fragment->SetParent(owner, true);
            for (auto* c : fragment->GetComponents<engine::Collider>()) c->setEnabled(fragmentColliders);
            all.push_back(fragment);
        }
    return all;
}

void MeshShatter::LaunchDebris(std::vector<engine::Handle<engine::Rigidbody>>& bodies) {
    for (const auto& h : bodies) {
        engine::Rigidbody* r = h.Get();
        if (!r) continue;
        // Both the kinematic state and the constraints would hold the body against the push.
        r->isKinematic = false;
        r->constraints = engine::RigidbodyConstraints::None;
        // A push over one physics step, so debris flies a few metres and not off the map.
        r->AddForce({engine::Random::Range(-50.0f, 50.0f), engine::Random::Range(50.0f, 120.0f),
                     engine::Random::Range(-20.0f, 50.0f)});
    }
    // Emptying the caller's list means a second call throws nothing twice.
    bodies.clear();
}
