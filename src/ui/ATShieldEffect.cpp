/*
 * Switches off the particle emitters found under the shield's object, which itself stays active so
 * that live particles can finish.
 */
#include "ui/ATShieldEffect.h"

#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Object.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(ATShieldEffect);

void ATShieldEffect::Hide() {
    for (engine::ParticleEmitter* p : gameObject()->GetComponentsInChildren<engine::ParticleEmitter>())
        if (p->emitting) p->emitting = false;
}
