/*
 * Gives an armour part its own life cycle beside its owner's. SetHp takes a share of the owner's
 * hit points, GetDamage wears them down, and the breaking hit calls Die, which detaches the part,
 * lets the owner take stock again and starts a delayed fade. The static helpers work on a plain
 * EnemyController, so parts of other classes can share the same rules.
 */
#include "enemies/Equip_Enemy.h"

#include "data/Global.h"
#include "enemies/EnemyMaterialManager.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(Equip_Enemy, FIELD(AimPoint), FIELD(enemyDamageType), FIELD(PiercingRateReduce),
                   FIELD(DieSound), FIELD(HpPercent), FIELD(enemyController_Owner));

void Equip_Enemy::OnEnable() {
    // Goes through the virtual method so that a derived part can bind nothing.
    InitMaterialManager();
}

void Equip_Enemy::InitMaterialManager() {
    BindMaterialManager();
}

void Equip_Enemy::SetHp(EnemyController* enemyController) {
    if (!enemyController) return;
    // The share is taken once, so the owner's Hp_Max must be final by now; 30 percent of 200 gives
    // 60, and later changes do not carry over.
    TakeOwnerShare(*this, *enemyController, HpPercent);
    enemyController_Owner = enemyController;
}

void Equip_Enemy::TakeOwnerShare(EnemyController& part, const EnemyController& owner, int percent) {
    part.Hp_Max = owner.Hp_Max * percent / 100;
    part.Hp = part.Hp_Max;
}

int Equip_Enemy::GetDamage(double damage, DamageType, int) {
    return TakePartHit(*this, damage);
}

int Equip_Enemy::TakePartHit(EnemyController& part, double damage) {
    if (part.Hp <= 0) return -1;
    // A hit of 0.4 takes a whole point, while a hit of 0 takes none and still returns 1.
    part.Hp -= damage > 0 && damage < 1 ? 1 : damage;
    if (part.Hp > 0) return 1;
    // Hp is set to 0 before Die runs, so another hit on the broken part returns -1 and cannot
    // break it twice.
    part.Hp = 0;
    part.Die();
    return 2;
}

void Equip_Enemy::FallOff(EnemyController& part) {
    part.gameObject()->SetParent(nullptr, true);
    if (auto* rb = part.gameObject()->GetComponent<engine::Rigidbody>()) {
        // A kinematic body ignores forces, so this has to change before the push.
        rb->isKinematic = false;
        rb->useGravity = true;
        const float x = engine::Random::Range(-10.0f, 10.0f);
        const float y = engine::Random::Range(20.0f, 30.0f);
        const float z = engine::Random::Range(5.0f, 15.0f);
        rb->AddForceAtPosition(glm::vec3(x, y, z), part.transform()->position(), engine::ForceMode::Impulse);
    }
}

void Equip_Enemy::StartFade(EnemyController& part) {
    if (EnemyMaterialManager* m = part.enemyMaterialManager.Get()) {
        m->RefreshMaterialManager();
        m->DieFadeOut(1, 2);
    }
}

void Equip_Enemy::Die() {
    // Detaching comes first: the owner's refreshes below must no longer meet this part among its
    // children.
    FallOff(*this);
    // As a trigger it would fall through things; a solid collider lets it land.
    if (auto* c = gameObject()->GetComponent<engine::Collider>()) c->isTrigger = false;
    if (EnemyController* owner = enemyController_Owner.Get()) {
        // The part's renderers are no longer the owner's.
        if (EnemyMaterialManager* m = owner->enemyMaterialManager.Get()) m->RefreshMaterialManager();
        owner->GetallEnemyControllers();
        owner->RemoveBuffByCondition(0);
    }
    StartCoroutine(DelayFadeOut(0.1f));
    Global::PlaySFX(DieSound, true, false, Global::SetVolumeByDistance(transform()->position().z) * 0.8f);
}

engine::Routine Equip_Enemy::DelayFadeOut(float t) {
    co_await engine::WaitForSeconds{t};
    StartFade(*this);
}

void Equip_Enemy::FadeOutOver() {
    DropAllProjectiles();
    world()->Destroy(gameObject());
}
