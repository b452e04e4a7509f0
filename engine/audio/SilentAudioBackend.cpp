/*
 * Imitates a mixer by bookkeeping alone: each channel stores its request and start time, and Busy
 * works out from the clock whether it would still be sounding. No update call is needed, since
 * every query derives the state afresh. Plays, stops and takeovers go through Record, which feeds
 * the event log and the counters.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

// At least one channel is made, even for a zero or negative count.
SilentAudioBackend::SilentAudioBackend(int channels) : channels_(size_t(std::max(channels, 1))) {}

// A one-shot of 22050 frames at 22050 Hz started at 10.0 s is busy until just before 11.0 s. A
// one-shot clip of zero length is never busy.
bool SilentAudioBackend::Busy(const Channel& channel) const {
    if (!channel.voice) return false;
    if (channel.request.loop) return true;
    return Time::realtimeSinceStartupAsDouble() - channel.started < channel.request.clip->length();
}

const SilentAudioBackend::Channel* SilentAudioBackend::Find(VoiceId voice) const {
    // Idle channels carry voice 0, so without this test an id of 0 would match one of them.
    if (!voice) return nullptr;
    for (const Channel& c : channels_)
        if (c.voice == voice) return Busy(c) ? &c : nullptr;
    return nullptr;
}

VoiceId SilentAudioBackend::Play(const PlayRequest& request) {
    if (!request.clip) return 0;
    std::vector<ChannelState> states;
    states.reserve(channels_.size());
    for (const Channel& c : channels_) states.push_back({Busy(c), c.request.priority});
    const int index = PickChannel(states, request.priority);
    if (index < 0) return 0;
    Channel& channel = channels_[size_t(index)];
    // Logged before the request is overwritten, so the event names the sound that was displaced. A
    // sound that simply runs out leaves no stop event.
    if (Busy(channel)) Record(Event::Kind::Stop, channel.request);
    channel.voice = nextVoice_++;
    channel.request = request;
    channel.request.volume = std::clamp(request.volume, 0.f, 1.f);
    channel.started = Time::realtimeSinceStartupAsDouble();
    Record(Event::Kind::Play, channel.request);
    return channel.voice;
}

void SilentAudioBackend::Stop(VoiceId voice) {
    // Stopping a voice that has already finished or been taken over records nothing.
    if (!Find(voice)) return;
    for (Channel& c : channels_)
        if (c.voice == voice) {
            Record(Event::Kind::Stop, c.request);
            c.voice = 0;
        }
}

void SilentAudioBackend::Record(Event::Kind kind, const PlayRequest& request) {
    ++(kind == Event::Kind::Play ? plays_ : stops_);
    // Drops the oldest event once 1024 are held; the counters above keep growing.
    if (events_.size() == kKeptEvents) events_.pop_front();
    events_.push_back({kind, request.clip->name, request.volume, request.loop, request.priority});
}

bool SilentAudioBackend::IsPlaying(VoiceId voice) const {
    return Find(voice) != nullptr;
}

void SilentAudioBackend::SetVolume(VoiceId voice, float volume) {
    for (Channel& c : channels_)
        if (c.voice == voice && Busy(c)) c.request.volume = std::clamp(volume, 0.f, 1.f);
}

float SilentAudioBackend::volumeOf(VoiceId voice) const {
    const Channel* c = Find(voice);
    return c ? c->request.volume : 0.f;
}

}  // namespace engine
