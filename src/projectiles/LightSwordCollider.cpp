/*
 * Relays trigger entries from the collider's object to the sword's strike logic; with no sword
 * linked, they are dropped.
 */
#include "projectiles/LightSwordCollider.h"

#include "engine/resource/TypeRegistry.h"
#include "projectiles/LightSwordProjectile.h"

void LightSwordCollider::OnTriggerEnter(engine::Collider* other) {
    if (LightSwordProjectile* sword = lightSwordProjectile.Get()) sword->TriggerEnter(other);
}

REGISTER_COMPONENT(LightSwordCollider, FIELD(lightSwordProjectile));
