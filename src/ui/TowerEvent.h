#pragma once
#include <vector>

#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

// A group of particle effects that the scene's animations switch on and off together; off from
// the first frame.
class TowerEvent : public engine::Behaviour {
public:
    std::vector<engine::Handle<engine::ParticleEmitter>> particleEffects;

    void EffectPlay();
    void EffectDisable();

protected:
    void Start() override;
};
