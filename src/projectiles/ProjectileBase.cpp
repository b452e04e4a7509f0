#include "projectiles/ProjectileBase.h"

#include "combat/WeaponAttInfo.h"
#include "data/ObjectPool.h"
#include "engine/core/Time.h"
#include "engine/resource/TypeRegistry.h"

void ProjectileBase::ResetProjectile() {
    ++resets;
    initialized = false;
}

void ProjectileBase::ProjectileInitialize(const WeaponAttInfo& info, float DamageRate, int ChargeComboStack,
                                          double EnemyAttack) {
    SelfAttck = EnemyAttack;
    WeaponAttInfoNow = &info;
    projectileAttInfo.SetValue(info, DamageRate, ChargeComboStack);
    initialized = true;
}

void ProjectileBase::HideProjectile() {
    initialized = false;
    ObjectPool::PutIntoPool(gameObject());
}

void ProjectileBase::Update() {
    if (!initialized || lifeLeft <= 0) return;
    lifeLeft -= engine::Time::deltaTime();
    if (lifeLeft <= 0) HideProjectile();
}

REGISTER_COMPONENT(ProjectileBase, FIELD(damageType));
