#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

SilentAudioBackend::SilentAudioBackend(int channels) : channels_(size_t(std::max(channels, 1))) {}

bool SilentAudioBackend::Busy(const Channel& channel) const {
    if (!channel.voice) return false;
    if (channel.request.loop) return true;
    return Time::realtimeSinceStartupAsDouble() - channel.started < channel.request.clip->length();
}

const SilentAudioBackend::Channel* SilentAudioBackend::Find(VoiceId voice) const {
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
    if (Busy(channel))
        events_.push_back({Event::Kind::Stop, channel.request.clip->name, channel.request.volume,
                           channel.request.loop, channel.request.priority});
    channel.voice = nextVoice_++;
    channel.request = request;
    channel.request.volume = std::clamp(request.volume, 0.f, 1.f);
    channel.started = Time::realtimeSinceStartupAsDouble();
    events_.push_back(
        {Event::Kind::Play, request.clip->name, channel.request.volume, request.loop, request.priority});
    return channel.voice;
}

void SilentAudioBackend::Stop(VoiceId voice) {
    if (!Find(voice)) return;
    for (Channel& c : channels_)
        if (c.voice == voice) {
            events_.push_back({Event::Kind::Stop, c.request.clip->name, c.request.volume, c.request.loop,
                               c.request.priority});
            c.voice = 0;
        }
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
