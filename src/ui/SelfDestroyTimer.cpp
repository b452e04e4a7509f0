/*
 * Adds up frame time and destroys the object once the sum reaches selfDestroyTime, skipping one
 * already marked for destruction.
 */
#include "ui/SelfDestroyTimer.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(SelfDestroyTimer, FIELD(selfDestroyTime));

void SelfDestroyTimer::Update() {
    _selfDestroyTime += engine::Time::deltaTime();
    if (selfDestroyTime <= _selfDestroyTime && !gameObject()->pendingDestroy())
        world()->Destroy(gameObject());
}
