/*
 * When effects are allowed, the entered state's clip replaces whatever the object's own audio
 * source held and plays there, without the chance, priority or clip volume of the sound lists.
 */
#include "audio/PlaySoundScript.h"

#include "audio/SoundFront.h"
#include "audio/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_STATE_BEHAVIOUR(PlaySoundScript, STATE_FIELD(soundClip));

void PlaySoundScript::OnStateEnter(engine::Animator& animator, const std::string&) {
    // A player who switched effects off hears none of them, these included.
    if (!SoundFront::GateOpen() || !SoundManager::EnableSFX()) return;
    auto* source = animator.gameObject()->GetComponent<engine::AudioSource>();
    // An object without an audio source or a state without a clip stays silent.
    if (!source || !soundClip) return;
    source->clip = soundClip;
    source->Play();
}
