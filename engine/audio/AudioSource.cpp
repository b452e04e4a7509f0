/*
 * Ties a component to at most one voice of the current audio backend. Play stores the voice
 * together with the backend that issued it, and later calls go through Owner, which yields that
 * backend only while it is still current. Enabling may start the clip, and disabling or destroying
 * stops it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/resource/TypeRegistry.h"

namespace engine {

AudioBackend* AudioSource::Owner() const {
    // A voice of a backend that is no longer current may belong to one already gone.
    return voice_ && backend_ == &AudioBackend::Current() ? backend_ : nullptr;
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    if (AudioBackend* b = Owner()) b->SetVolume(voice_, volume_);
}

void AudioSource::Play() {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("Cannot play a switched-off audio source on " + gameObject()->name());
        return;
    }
    // Must come before backend_ is replaced, because Stop needs the old pairing of voice and
    // backend.
    Stop();
    backend_ = &AudioBackend::Current();
    voice_ = backend_->Play({clip, volume_, loop, priority});
}

void AudioSource::Stop() {
    if (AudioBackend* b = Owner()) b->Stop(voice_);
    // Cleared even when the backend has been swapped and could not be told, so the old id is not
    // used again.
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    AudioBackend* b = Owner();
    return b && b->IsPlaying(voice_);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

// JSON null clears the clip and succeeds. An unknown name also succeeds but leaves the clip null,
// so only a value of the wrong type fails the read.
bool Read(const nlohmann::json& j, std::shared_ptr<const AudioClip>& out, FieldContext& ctx,
          std::string_view name) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) {
        ctx.Fail("field '" + std::string(name) + "' must be a sound name");
        return false;
    }
    out = SoundBank::Main().Get(j.get<std::string>());  // an unknown name plays nothing (logged once)
    return true;
}

}  // namespace engine

REGISTER_COMPONENT_NAMED(engine::AudioSource, "AudioSource", FIELD(clip), FIELD(priority), FIELD(loop),
                         FIELD(playOnAwake), ::engine::MakeField("volume", &Self::volume_));
