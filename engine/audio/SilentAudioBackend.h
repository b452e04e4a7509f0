#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing, but keeps time like a real mixer: a one-shot sound stops playing once its clip's
// length has passed in real time (Time::realtimeSinceStartup, which follows a test's manual
// clock), a looping one plays until stopped. Channels are taken over by the same rule as the
// mixer's. The latest plays and stops are kept for tests, with a count of all of them, so hours of
// headless play keep a fixed amount.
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
    static constexpr size_t kKeptEvents = 1024;
    // The latest kKeptEvents plays and stops, oldest first.
    const std::deque<Event>& events() const { return events_; }
    void ClearEvents() { events_.clear(); }
    // Every play and stop since the backend was made, also those no longer kept.
    uint64_t playCount() const { return plays_; }
    uint64_t stopCount() const { return stops_; }
    float volumeOf(VoiceId voice) const;  // 0 when it is not playing

private:
    struct Channel {
        VoiceId voice = 0;
        PlayRequest request;
        double started = 0;
    };
    const Channel* Find(VoiceId voice) const;
    bool Busy(const Channel& channel) const;
    void Record(Event::Kind kind, const PlayRequest& request);

    std::vector<Channel> channels_;
    std::deque<Event> events_;
    uint64_t plays_ = 0;
    uint64_t stops_ = 0;
    VoiceId nextVoice_ = 1;
};

}  // namespace engine
