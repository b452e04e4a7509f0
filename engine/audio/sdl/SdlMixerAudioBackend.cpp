/*
 * Plays clips on SDL2_mixer channels. Play has ChunkFor convert the clip or find it converted,
 * lets PickChannel choose a channel by priority, and returns an id that combines a serial with
 * that channel. Stop, IsPlaying and SetVolume go through ChannelOf, so an id whose channel has
 * since been taken over does nothing.
 */
#include "engine/audio/sdl/SdlMixerAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Eight bits hold channels 0 to 255, so kChannels must not exceed 256. Serial 1 on channel 3 gives
// id 259.
constexpr uint64_t kChannelBits = 8;  // a voice id is (serial << 8) | channel

int MixerVolume(float volume) {
    return int(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<AudioBackend> SdlMixerAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No audio (") + SDL_GetError() + "): sounds stay silent");
        return std::make_unique<SilentAudioBackend>();
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("The audio device does not open (") + Mix_GetError() +
                     "): sounds stay silent");
        // No mixer object exists yet whose destructor would undo the SDL_InitSubSystem above.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<SilentAudioBackend>();
    }
    std::unique_ptr<SdlMixerAudioBackend> mixer(new SdlMixerAudioBackend());
    // The device's actual format may differ from the one asked for; ChunkFor converts to what is
    // read here.
    Mix_QuerySpec(&mixer->frequency_, &mixer->format_, &mixer->deviceChannels_);
    Mix_AllocateChannels(kChannels);
    mixer->channels_.resize(kChannels);
    return mixer;
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    // Playback stops first, because the mixer reads from the buffers that go away with the chunks.
    Mix_HaltChannel(-1);
    for (auto& [clip, chunk] : chunks_) Mix_FreeChunk(chunk.chunk);  // the samples are ours
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Converts a clip once and keeps the result until the backend is destroyed. A failure is not
// stored, so the next Play tries again.
Mix_Chunk* SdlMixerAudioBackend::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip->sampleRate, format_, Uint8(deviceChannels_),
                          frequency_) < 0) {
        Log::Error("Clip " + clip->name + " cannot be converted for the audio device: " + SDL_GetError());
        return nullptr;
    }
    Chunk made;
    made.clip = clip;
    const size_t bytes = clip->samples.size() * sizeof(int16_t);
    // SDL converts in place, so the buffer needs room for the largest stage: mono 22050 Hz to
    // stereo 44100 Hz ends four times as long.
    made.data.resize(bytes * size_t(std::max(cvt.len_mult, 1)));
    std::memcpy(made.data.data(), clip->samples.data(), bytes);
    cvt.len = int(bytes);
    cvt.buf = made.data.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Log::Error("Clip " + clip->name + " cannot be converted for the audio device: " + SDL_GetError());
        return nullptr;
    }
    // Trim before the chunk takes its pointer and length. Without a conversion len_cvt is not
    // filled in, so len counts.
    made.data.resize(size_t(cvt.needed ? cvt.len_cvt : cvt.len));
    made.chunk = Mix_QuickLoad_RAW(made.data.data(), Uint32(made.data.size()));
    if (!made.chunk) {
        Log::Error("Clip " + clip->name + " cannot be handed to the mixer: " + Mix_GetError());
        return nullptr;
    }
    // Moving the vector keeps its heap buffer, so the chunk's pointer into it stays valid.
    return chunks_.emplace(clip.get(), std::move(made)).first->second.chunk;
}

int SdlMixerAudioBackend::ChannelOf(VoiceId voice) const {
    if (!voice) return -1;
    const int channel = int(voice & ((1u << kChannelBits) - 1));
    // The whole id is compared, serial included, so an older voice on the same channel does not
    // match.
    return channel < int(channels_.size()) && channels_[size_t(channel)].voice == voice ? channel : -1;
}

VoiceId SdlMixerAudioBackend::Play(const PlayRequest& request) {
    if (!request.clip || request.clip->samples.empty()) return 0;
    Mix_Chunk* chunk = ChunkFor(request.clip);
    if (!chunk) return 0;
    std::vector<ChannelState> states;
    states.reserve(channels_.size());
    // The mixer is asked directly, since a sound that ends by itself leaves its id in channels_.
    for (int i = 0; i < int(channels_.size()); ++i)
        states.push_back({Mix_Playing(i) != 0, channels_[size_t(i)].priority});
    const int channel = PickChannel(states, request.priority);
    if (channel < 0) return 0;
    // Halt before setting the volume, or the change would be heard on the sound being replaced.
    Mix_HaltChannel(channel);
    Mix_Volume(channel, MixerVolume(request.volume));
    if (Mix_PlayChannel(channel, chunk, request.loop ? -1 : 0) < 0) {
        Log::Warning("Clip " + request.clip->name + " does not play: " + Mix_GetError());
        // The earlier sound is already halted, so its id must stop matching too.
        channels_[size_t(channel)].voice = 0;
        return 0;
    }
    // Serials start at 1, so an id is never 0, the answer for "not played".
    const VoiceId voice = (nextVoice_++ << kChannelBits) | uint64_t(channel);
    channels_[size_t(channel)] = {voice, request.priority};
    return voice;
}

void SdlMixerAudioBackend::Stop(VoiceId voice) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channels_[size_t(channel)].voice = 0;
}

bool SdlMixerAudioBackend::IsPlaying(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlMixerAudioBackend::SetVolume(VoiceId voice, float volume) {
    const int channel = ChannelOf(voice);
    if (channel >= 0) Mix_Volume(channel, MixerVolume(volume));
}

}  // namespace engine
