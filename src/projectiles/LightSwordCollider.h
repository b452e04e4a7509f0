#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/resource/Reflect.h"

class LightSwordProjectile;

// Sits on the sword's collider object, below the sword, and passes its trigger entries up.
class LightSwordCollider : public engine::Behaviour {
    ENGINE_REFLECTABLE(LightSwordCollider);

public:
    engine::Handle<LightSwordProjectile> lightSwordProjectile;

protected:
    void OnTriggerEnter(engine::Collider* other) override;
};
