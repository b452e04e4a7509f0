#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

// Sounds through SDL2_mixer: one mixer channel per playing sound, taken over by priority when all
// are busy. Clips become mixer chunks (converted to the device's format) the first time they play.
// Main thread only; needs no window.
class SdlMixerAudioBackend final : public AudioBackend {
public:
    static constexpr int kChannels = 32;

    // The mixer on the default audio device, or the silent backend (and one log line) when the
    // device cannot be opened.
    static std::unique_ptr<AudioBackend> Open();
    ~SdlMixerAudioBackend() override;  // halts every sound and closes the device
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    VoiceId Play(const PlayRequest& request) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsSilent() const override { return false; }

private:
    SdlMixerAudioBackend() = default;
    struct Chunk {
        std::shared_ptr<const AudioClip> clip;  // keeps the key alive
        std::vector<unsigned char> data;        // the converted samples the chunk points into
        Mix_Chunk* chunk = nullptr;
    };
    struct Channel {
        VoiceId voice = 0;
        int priority = 0;
    };
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    int ChannelOf(VoiceId voice) const;  // -1 when the voice is no longer on its channel

    int frequency_ = 0, deviceChannels_ = 0;
    unsigned short format_ = 0;
    std::vector<Channel> channels_;
    std::map<const AudioClip*, Chunk> chunks_;
    uint64_t nextVoice_ = 1;
};

}  // namespace engine
