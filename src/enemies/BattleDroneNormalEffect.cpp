/*
 * Silences the particle emitters under the listed effect objects.
 */
#include "enemies/BattleDroneNormalEffect.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(BattleDroneNormalEffect, FIELD(Effects));

void BattleDroneNormalEffect::Hide() {
    for (const auto& effect : Effects) {
        engine::Object* root = effect.Get();
        if (!root) continue;
        for (engine::ParticleEmitter* p : root->GetComponentsInChildren<engine::ParticleEmitter>(true)) {
            // An emitter that is already stopped is skipped, so calling Hide twice does not send
            // its animator a second "Hide" trigger. Emitters without an animator just stop.
            if (!p->emitting) continue;
            p->emitting = false;
            if (auto* a = p->gameObject()->GetComponent<engine::Animator>()) a->SetTrigger("Hide");
        }
    }
}
