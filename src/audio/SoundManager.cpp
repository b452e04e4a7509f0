/*
 * Plays effects on a fixed pool of channels and music on a channel of its own. Names are looked up
 * in dictionaries built from the clip lists, which are filled once the bank is ready or a request
 * needs them. Stopping an effect by name only puts its channels on the shared fade queue, so every
 * reuse of a channel takes it off again. Changes of track are small state machines stepped by
 * Update, while stopping the music runs as a coroutine.
 */
#include "audio/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "audio/InitSoundManager.h"
#include "data/SettingLog.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace {

// Compares names, so two clip objects of the same name count as one sound here; the stop and
// is-playing checks compare the clip pointers instead.
bool SameClip(const engine::AudioSource& channel, const engine::AudioClip& clip) {
    return channel.clip && channel.clip->name == clip.name;
}

}  // namespace

// Strips just these six characters from both ends. White space inside the name stays, and a name
// of nothing else becomes empty.
std::string SoundManager::Trim(std::string_view name) {
    const auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!name.empty() && space(name.front())) name.remove_prefix(1);
    while (!name.empty() && space(name.back())) name.remove_suffix(1);
    return std::string(name);
}

// The first manager to wake becomes Active; a later one still builds its channels but is not
// reached through Active while the first lives.
void SoundManager::Awake() {
    if (!Active) Active = this;
    sfxChannel.clear();
    for (int i = 0; i < sfxChannelsNumber; ++i) {
        auto* channel = gameObject()->AddComponent<engine::AudioSource>();
        channel->setVolume(sfxVolume);
        channel->priority = 128;
        sfxChannel.emplace_back(channel);
    }
    CreateMusicChannel();
    BuildDictionary();
}

void SoundManager::OnDestroy() {
    if (Active == this) Active = nullptr;
}

// Does nothing while the channel exists, so PlayBGMWithFade can call it before each track to
// replace one that is gone.
void SoundManager::CreateMusicChannel() {
    if (bgmSource) return;
    auto* music = gameObject()->AddComponent<engine::AudioSource>();
    music->loop = false;
    music->setVolume(bgmVolume);
    music->playOnAwake = false;
    music->priority = 100;
    bgmSource = Source(music);
}

// emplace does not overwrite, so of two entries with the same trimmed name the first wins and the
// second is logged. The maps hold copies: after a change to the lists they must be built again.
void SoundManager::BuildDictionary() {
    effectSoundClipMap.clear();
    for (const SoundClip& entry : soundClipList.soundList) {
        if (entry._name.empty()) {
            SettingLog::LogError("sound clip list");
            continue;
        }
        if (!effectSoundClipMap.emplace(Trim(entry._name), entry).second)
            SettingLog::LogError("Duplicated sound name: " + entry._name);
    }
    bgSoundClipMap.clear();
    for (const SoundClip& entry : backgroundMusicList.soundList) {
        if (entry._name.empty()) continue;
        if (!bgSoundClipMap.emplace(Trim(entry._name), entry).second)
            SettingLog::LogError("Duplicated sound name: " + entry._name);
    }
    mapsBuilt_ = true;
}

SoundManager::Source SoundManager::PlaySoundEffect(std::string_view name, bool loop, float volume) {
    if (name.empty() || !enableSFX) return {};
    const std::string key = Trim(name);
    FillWaitingLists();
    if (!mapsBuilt_) BuildDictionary();
    auto it = effectSoundClipMap.find(key);
    if (it == effectSoundClipMap.end()) return {};
    const SoundClip& entry = it->second;
    // A rate of r plays r times in a hundred: 0 never, 100 or more always.
    if (entry._rate < 100 && engine::Random::Range(0, 100) >= entry._rate) return {};
    // The two volumes multiply: 0.8 in the list and 0.5 asked for give 0.4.
    return PlaySoundEffect(entry, loop, entry._clipVolume * volume);
}

// Looks first for a channel that already holds the clip, then for a silent one, then takes the
// least important. The handle names the channel, not the sound, so it may later refer to another
// sound.
SoundManager::Source SoundManager::PlaySoundEffect(const SoundClip& soundClip, bool loop, float volume) {
    if (!enableSFX || !soundClip._clip) return {};
    const engine::AudioClip& clip = *soundClip._clip;

    // A channel on its way out takes the request back: it stops fading and sounds again.
    auto replay = [&](engine::AudioSource& channel) {
        // Left on the queue, the channel would lose the volume set here again at the next
        // FadeStep.
        InitSoundManager::Unqueue(&channel);
        channel.setVolume(volume);
        if (!channel.isPlaying()) channel.Play();
        return Source(&channel);
    };
    for (const Source& handle : sfxChannel) {
        engine::AudioSource* channel = handle.Get();
        if (!channel || !SameClip(*channel, clip)) continue;
        // With rule 0 the first channel holding the clip decides. Otherwise busy channels are
        // passed over, so the same sound can overlap itself on several channels.
        if (soundClip._repeate == 0) {
            const bool fading = InitSoundManager::IsQueued(channel);
            if (!channel->isPlaying() || fading) return replay(*channel);
            return handle;  // already sounding: neither restarted nor doubled
        }
        if (!channel->isPlaying()) return replay(*channel);
    }

    engine::AudioSource* victim = nullptr;
    for (const Source& handle : sfxChannel) {
        engine::AudioSource* channel = handle.Get();
        if (!channel) continue;
        if (!channel->isPlaying()) {
            InitSoundManager::Unqueue(channel);
            channel->clip = soundClip._clip;
            channel->loop = loop;
            channel->priority = soundClip._priority;
            channel->setVolume(volume);
            channel->Play();
            return handle;
        }
        // The largest number is the least important, and the strict comparison keeps the first
        // among equals: with priorities 128, 200, 200 the second channel gives way.
        if (!victim || channel->priority > victim->priority) victim = channel;
    }
    if (!victim) return {};
    // Every channel busy: the least important sound gives way, whatever the new one's priority.
    victim->Stop();
    InitSoundManager::Unqueue(victim);
    victim->clip = soundClip._clip;
    victim->loop = loop;
    victim->priority = soundClip._priority;
    victim->setVolume(volume);
    victim->Play();
    return Source(victim);
}

SoundManager::Source SoundManager::PlaySoundEffect(std::string_view name) {
    return PlaySoundEffect(name, false, sfxVolume);
}

SoundManager::Source SoundManager::PlaySoundEffect(std::string_view name, bool loop) {
    return PlaySoundEffect(name, loop, 1);
}

// Distance is measured in x and z only, ignoring height. The volume falls evenly over 30 units
// down to a tenth: 15 away gives 0.5, and 27 or more gives 0.1, each times sfxVolume. Without a
// main camera the distance does not count.
SoundManager::Source SoundManager::PlaySoundEffect(std::string_view name, glm::vec3 pos) {
    if (name.empty()) return {};
    float a = 1;
    if (engine::Camera* cam = engine::Camera::main()) {
        const glm::vec3 c = cam->gameObject()->transform()->position();
        const float d = std::hypot(c.x - pos.x, c.z - pos.z);
        a = std::clamp(1 - d / 30, 0.1f, 1.f);
    }
    return PlaySoundEffect(name, false, a * sfxVolume);
}

void SoundManager::StopSoundEffect(std::string_view name) {
    FillWaitingLists();
    if (!mapsBuilt_) BuildDictionary();
    auto it = effectSoundClipMap.find(Trim(name));  // trimmed, as a play looks it up
    if (it == effectSoundClipMap.end()) {
        SettingLog::LogError("StopSoundEffect clip is null");
        return;
    }
    StopSoundEffect(it->second);
}

// Queues every channel that holds the clip, even a silent one, which the next FadeStep simply
// drops.
void SoundManager::StopSoundEffect(const SoundClip& audioToStop) {
    if (!audioToStop._clip) return;
    for (const Source& handle : sfxChannel)
        if (handle && handle->clip == audioToStop._clip) InitSoundManager::StopSfx(handle);
}

bool SoundManager::IsPlayingSoundEffect(std::string_view name) {
    FillWaitingLists();
    if (!mapsBuilt_) BuildDictionary();
    auto it = effectSoundClipMap.find(Trim(name));
    if (it == effectSoundClipMap.end()) {
        SettingLog::LogError("SoundEffect clip is null : " + std::string(name));
        return false;
    }
    return IsPlayingSoundEffect(it->second);
}

bool SoundManager::IsPlayingSoundEffect(const SoundClip& audioToStop) const {
    // Only a channel that still sounds counts; one that merely kept the clip does not.
    if (!audioToStop._clip) return false;
    return std::any_of(sfxChannel.begin(), sfxChannel.end(), [&](const Source& handle) {
        return handle && handle->clip == audioToStop._clip && handle->isPlaying();
    });
}

void SoundManager::PlayBGM(const std::string& clipName, float fadeOutTime, float fadeInTime, bool isLoop) {
    // Repeated requests for the recorded track do not restart it. StopBGM clears the name, so the
    // same track can be started again afterwards.
    if (clipName == lastMusicName) return;
    m_isLoop = isLoop;
    lastMusicName = clipName;
    if (clipName.empty()) {
        SettingLog::LogError("PlayBGM name is null");
        return;
    }
    if (enableBGM) {
        PlayBGMWithFade(clipName, fadeInTime, fadeOutTime);
    } else if (bgmSource) {
        bgmSource->Stop();
        bgmSource->clip = nullptr;  // the name stays recorded for when music is switched on
    }
}

// Takes the two times in the opposite order from PlayBGM. Over sounding music with a fade-out time
// it only notes the next clip and leaves the switch to UpdateBGMusic; otherwise the track starts
// at once, from silence if it has a fade-in time. With 0.5 s for each, a new track starts after
// about 0.5 s and is at full volume after about 1 s.
void SoundManager::PlayBGMWithFade(const std::string& clipName, float fadeInTime, float fadeOutTime) {
    FillWaitingLists();
    if (!mapsBuilt_) BuildDictionary();
    auto it = bgSoundClipMap.find(clipName);
    if (clipName.empty() || it == bgSoundClipMap.end()) {
        // Also with no music list at all: the current music goes on.
        SettingLog::LogError("the error music name is : " + clipName);
        return;
    }
    CreateMusicChannel();
    engine::AudioSource* music = bgmSource.Get();
    if (!music) return;
    if (music->isPlaying()) {
        m_fadeOutTime = fadeOutTime;
        m_fadeInTime = fadeInTime;
        m_fadeOutTimer = 0;
        m_fadeInTimer = 0;
        if (fadeOutTime > 0) {
            m_nextSoundClip = it->second._clip;
            m_fadeMode = FadeMode::FadeOut;
            return;
        }
    } else {
        m_fadeInTime = fadeInTime;
        m_fadeInTimer = 0;
    }
    music->clip = it->second._clip;
    music->loop = m_isLoop;
    if (fadeInTime <= 0) {
        music->setVolume(bgmVolume);
        music->Play();
        m_fadeMode = FadeMode::None;
    } else {
        music->setVolume(0);
        music->Play();
        m_fadeMode = FadeMode::FadeIn;
    }
}

void SoundManager::StopBGM(float _fadeTime) {
    lastMusicName = "";
    if (!enableBGM) return;
    StartCoroutine(StopBGMWithFade(_fadeTime));
}

// Counts t down once a frame: with 0.5 s left of 2 s, the volume is a quarter of bgmVolume. The
// channel is fetched anew after each wait, as it may be gone by then. A time of zero stops the
// music on the first pass, before the division.
engine::Routine SoundManager::StopBGMWithFade(float _fadeTime) {
    if (!bgmSource || !bgmSource->isPlaying()) co_return;
    float t = _fadeTime;
    while (true) {
        engine::AudioSource* music = bgmSource.Get();
        if (!music) co_return;
        if (t <= 0) {
            music->Stop();
            co_return;
        }
        music->setVolume(bgmVolume * t / _fadeTime);
        t -= engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
}

void SoundManager::EnableBGM(bool on) {
    if (on == enableBGM) return;
    SoundManager* self = Active;
    if (!on) {
        if (self && self->bgmSource && self->bgmSource->isPlaying()) self->bgmSource->Stop();
    } else if (self && self->bgmSource) {
        // Goes past PlayBGM, which would refuse the name already recorded and still sees enableBGM
        // as false at this point.
        self->PlayBGMWithFade(self->lastMusicName, 0.1f, 0);
    }
    enableBGM = on;
}

// Only marks the lists as waiting when the bank is not ready; Update or the first lookup by name
// then fills them.
void SoundManager::FillListsFromBank() {
    listsWaiting_ = true;
    if (engine::SoundBank::MainReady()) FillWaitingLists();
}

void SoundManager::FillWaitingLists() {
    if (!listsWaiting_) return;
    // Cleared first, so the lists are loaded once for each call of FillListsFromBank. The
    // dictionaries are rebuilt at the end because they hold copies of the old entries.
    listsWaiting_ = false;
    soundClipList = SoundClipList::LoadEffects();
    backgroundMusicList = SoundClipList::LoadMusic();
    BuildDictionary();
}

void SoundManager::Update() {
    if (listsWaiting_ && engine::SoundBank::MainReady()) FillWaitingLists();
    UpdateBGMusic(engine::Time::deltaTime());
}

// PlayBGMWithFade enters a fade mode only with a positive time for it, which keeps the divisions
// below defined. Outside a fade the volume is left alone.
void SoundManager::UpdateBGMusic(float dt) {
    engine::AudioSource* music = bgmSource.Get();
    if (!music) return;
    switch (m_fadeMode) {
        case FadeMode::FadeIn:
            m_fadeInTimer += dt;
            music->setVolume(bgmVolume * m_fadeInTimer / m_fadeInTime);
            // The last step may overshoot: 0.52 s into a fade of 0.5 s gives 1.04 times bgmVolume,
            // so the end sets the exact value.
            if (m_fadeInTimer >= m_fadeInTime) {
                m_fadeMode = FadeMode::None;
                m_fadeInTimer = 0;
                music->setVolume(bgmVolume);
            }
            break;
        case FadeMode::FadeOut:
            m_fadeOutTimer += dt;
            music->setVolume(bgmVolume * (1 - m_fadeOutTimer / m_fadeOutTime));
            if (m_fadeOutTimer >= m_fadeOutTime) {
                // Clip and loop setting change together only now, so the outgoing track keeps its
                // own loop setting while it fades.
                music->clip = m_nextSoundClip;
                music->loop = m_isLoop;
                m_fadeOutTimer = 0;
                if (m_fadeInTime > 0) {
                    music->setVolume(0);
                    m_fadeMode = FadeMode::FadeIn;
                } else {
                    music->setVolume(bgmVolume);
                    m_fadeMode = FadeMode::None;
                }
                music->Play();
            }
            break;
        case FadeMode::None:
            break;
    }
}
