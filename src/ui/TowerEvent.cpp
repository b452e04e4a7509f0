/*
 * Switches a list of effects through their objects' own active flags, starting with all off.
 * Objects already in the wanted state are left alone, so repeated messages change nothing.
 */
#include "ui/TowerEvent.h"

#include "engine/core/Object.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(TowerEvent, FIELD(particleEffects));
REGISTER_MESSAGES(TowerEvent, MESSAGE(EffectPlay), MESSAGE(EffectDisable));

void TowerEvent::Start() {
    EffectDisable();
}

void TowerEvent::EffectDisable() {
    // Empty handles in the list are skipped.
    for (const auto& p : particleEffects)
        if (engine::ParticleEmitter* fx = p.Get(); fx && fx->gameObject()->activeSelf())
            fx->gameObject()->SetActive(false);
}

void TowerEvent::EffectPlay() {
    for (const auto& p : particleEffects)
        if (engine::ParticleEmitter* fx = p.Get(); fx && !fx->gameObject()->activeSelf())
            fx->gameObject()->SetActive(true);
}
