/*
 * Makes an enemy's weapon a target of its own, with the shared part rules delegated to
 * Equip_Enemy. SetHp ties it to its owner, GetDamage passes hits on, and Die starts the delayed
 * fade before FadeOutOver destroys it.
 */
#include "enemies/Weapon_Enemy.h"

#include "enemies/EnemyMaterialManager.h"
#include "enemies/Equip_Enemy.h"
#include "engine/core/World.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(Weapon_Enemy, FIELD(AimPoint), FIELD(enemyDamageType), FIELD(PiercingRateReduce),
                   FIELD(HpPercent), FIELD(enemyController_Owner));

void Weapon_Enemy::OnEnable() {
    BindMaterialManager();
}

void Weapon_Enemy::SetHp(EnemyController* enemyController) {
    // A null owner changes nothing, so an owner set in the template stays.
    if (!enemyController) return;
    Equip_Enemy::TakeOwnerShare(*this, *enemyController, HpPercent);
    enemyController_Owner = enemyController;
}

int Weapon_Enemy::GetDamage(double damage, DamageType, int) {
    return Equip_Enemy::TakePartHit(*this, damage);
}

void Weapon_Enemy::Die() {
    // The part comes off first, so the owner's material refresh sees the state after the loss.
    Equip_Enemy::FallOff(*this);
    // A part whose template names no owner only falls.
    if (EnemyController* owner = enemyController_Owner.Get())
        if (EnemyMaterialManager* m = owner->enemyMaterialManager.Get()) m->RefreshMaterialManager();
    StartCoroutine(DelayFadeOut(0.1f));
}

engine::Routine Weapon_Enemy::DelayFadeOut(float t) {
    co_await engine::WaitForSeconds{t};
    Equip_Enemy::StartFade(*this);
}

void Weapon_Enemy::FadeOutOver() {
    DropAllProjectiles();
    world()->Destroy(gameObject());
}
