/*
 * Breaks an egg-like enemy into pieces at death. Activation records its colliders and loose rigid
 * bodies; Die launches those bodies, shatters the breakable parts and switches collisions off. The
 * later fade covers the new pieces too, and FadeOutOver then removes the enemy from the battle
 * list and destroys it.
 */
#include "enemies/EggController.h"

#include <algorithm>

#include "enemies/EnemyMaterialManager.h"
#include "enemies/MeshShatter.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(EggController, FIELD(AimPoint), FIELD(HpBarPoint), FIELD(enemyDamageType), FIELD(PosFix),
                   FIELD(PiercingRateReduce), FIELD(HitRoadBlockSound), FIELD(DieSound));

void EggController::OnEnable() {
    BindMaterialManager();
    GetallEnemyControllers();
    ShatterInit();
}

void EggController::ShatterInit() {
    colliders.clear();
    for (engine::Collider* c : gameObject()->GetComponentsInChildren<engine::Collider>(true))
        colliders.emplace_back(c);
    for (engine::Rigidbody* r : gameObject()->GetComponentsInChildren<engine::Rigidbody>(true))
        if (!r->gameObject()->GetComponent<MeshShatter>()) rigidbodys.emplace_back(r);
}

int EggController::GetDamage(double damage, DamageType damageType, int TextFlag) {
    if (BattleManager::Active && BattleManager::Active->NextStageAnimationFlag) return 0;
    return EnemyController::GetDamage(damage, damageType, TextFlag);
}

void EggController::Die() {
    EnemyController::Die();
    std::vector<MeshShatter*> parts = gameObject()->GetComponentsInChildren<MeshShatter>(true);
    DropAllProjectiles();
    MeshShatter::LaunchDebris(rigidbodys);
    // Read once before any part breaks, so that all parts burst from the same point.
    const glm::vec3 at = AimPointWorldPosition();
    for (MeshShatter* part : parts) {
        for (engine::Object* piece : part->Shatter(at)) {
            newPiecesArray.emplace_back(piece);
            piece->SetParent(gameObject(), true);
            // The pieces did not exist when the colliders were collected, so the loop at the end
            // of Die would miss theirs.
            for (auto* c : piece->GetComponents<engine::Collider>()) c->setEnabled(false);
        }
        newPiecesArray.clear();
    }
    // This covers the whole body, not just the broken parts; a handle whose collider is gone is
    // skipped.
    for (const auto& c : colliders)
        if (c) c->setEnabled(false);
}

engine::Routine EggController::DelayFadeOut(float t) {
    co_await engine::WaitForSeconds{t};
    if (EnemyMaterialManager* m = enemyMaterialManager.Get()) {
        m->RefreshMaterialManager();  // the pieces are new renderers
        m->DieFadeOut(1, 2);
    }
}

void EggController::FadeOutOver() {
    auto& list = BattleManager::enemys;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    ReleaseHeroTarget();
    world()->Destroy(gameObject());
}
