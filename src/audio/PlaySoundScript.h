#pragma once
#include <memory>

#include "engine/anim/StateBehaviour.h"
#include "engine/audio/AudioClip.h"

// Plays a clip on the animated object's own audio source when its animation state is entered.
// It skips the sound manager's channels but still honours the player's effects switch.
class PlaySoundScript : public engine::StateBehaviour {
public:
    std::shared_ptr<const engine::AudioClip> soundClip;

    void OnStateEnter(engine::Animator& animator, const std::string& state) override;
};
