#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing, but keeps time like a real mixer: a one-shot sound stops playing once its clip's
// length has passed in real time (Time::realtimeSinceStartup, which follows a test's manual
// clock), a looping one plays until stopped. Channels are taken over by the same rule as the
// mixer's. Every play and stop is recorded for tests.
class SilentAudioBackend final : public AudioBackend {
public:
    static constexpr int kDefaultChannels = 32;

    explicit SilentAudioBackend(int channels = kDefaultChannels);

    VoiceId Play(const PlayRequest& request) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsSilent() const override { return true; }

    struct Event {
        enum class Kind { Play, Stop };
        Kind kind;
        std::string clip;
        float volume = 1;
        bool loop = false;
        int priority = 128;
    };
    const std::vector<Event>& events() const { return events_; }
    void ClearEvents() { events_.clear(); }
    float volumeOf(VoiceId voice) const;  // 0 when it is not playing

private:
    struct Channel {
        VoiceId voice = 0;
        PlayRequest request;
        double started = 0;
    };
    const Channel* Find(VoiceId voice) const;
    bool Busy(const Channel& channel) const;

    std::vector<Channel> channels_;
    std::vector<Event> events_;
    VoiceId nextVoice_ = 1;
};

}  // namespace engine
