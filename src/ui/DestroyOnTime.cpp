/*
 * Counts _LifeTime down each frame and destroys the object at zero.
 */
#include "ui/DestroyOnTime.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(DestroyOnTime, FIELD(LifeTime));

void DestroyOnTime::Update() {
    _LifeTime -= engine::Time::deltaTime();
    // An object already waiting for destruction is not destroyed again.
    if (_LifeTime <= 0 && !gameObject()->pendingDestroy()) world()->Destroy(gameObject());
}
