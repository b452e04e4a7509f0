#pragma once
#include <memory>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/resource/Reflect.h"

namespace engine {

// Plays one clip at a time through the current audio backend. Clip, loop and priority are read
// when Play starts; the volume also applies to a sound already playing. Switching the source off
// (or its object) stops it.
class AudioSource : public Behaviour {
    ENGINE_REFLECTABLE(AudioSource);

public:
    std::shared_ptr<const AudioClip> clip;
    int priority = 128;  // smaller is more important when channels run out
    bool loop = false;
    bool playOnAwake = false;  // plays on every enable when it has a clip

    float volume() const { return volume_; }
    void setVolume(float volume);  // clamped to 0..1

    // From the start, also when already playing. Does nothing without a clip or while switched off.
    void Play();
    void Stop();
    bool isPlaying() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    AudioBackend* Owner() const;  // the backend of the current voice, while it is still the current one

    float volume_ = 1;
    VoiceId voice_ = 0;
    AudioBackend* backend_ = nullptr;
};

// Template form of a clip: its name in the sound bank.
bool Read(const nlohmann::json& j, std::shared_ptr<const AudioClip>& out, FieldContext& ctx,
          std::string_view name);

}  // namespace engine
