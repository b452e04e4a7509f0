#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// A sound a backend is playing; 0 is none. Ids are never reused, so a stale one reads as stopped.
using VoiceId = uint64_t;

struct PlayRequest {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;  // 0..1
    bool loop = false;
    int priority = 128;  // smaller is more important
};

// Where sounds go. The process has one current backend: a silent one unless the front end sets
// another (the desktop sets the SDL mixer's). Audio sources play through it.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // 0 when nothing plays: no clip, or every channel is busy with a more important sound.
    virtual VoiceId Play(const PlayRequest& request) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;  // false once stopped, finished or taken over
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual bool IsSilent() const = 0;

    static AudioBackend& Current();
    // The backend must outlive its use; null goes back to the built-in silent backend.
    static void SetCurrent(AudioBackend* backend);

    // The channel for a new sound: the first free one; when all are busy, the one holding the
    // least important sound (largest priority number, lowest index on ties) if it matters no more
    // than the new one; else -1.
    struct ChannelState {
        bool busy = false;
        int priority = 0;
    };
    static int PickChannel(const std::vector<ChannelState>& channels, int priority);
};

}  // namespace engine
