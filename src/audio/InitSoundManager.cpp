/*
 * Applies the saved settings and starts the battle music when they are due, then in every frame
 * lowers each queued channel until it is quiet enough to stop. The queue is static and shared with
 * the sound manager, which must take a channel off it before reusing the channel, or the fade
 * would go on over the new sound.
 */
#include "audio/InitSoundManager.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "data/Global.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "profile/PlayerDataSave.h"
#include "screens/NewPlayerAnimationMain.h"
#include "ui/MapLight.h"

void InitSoundManager::StopSfx(engine::Handle<engine::AudioSource> AS) {
    if (!AS || IsQueued(AS.Get())) return;  // a second entry would fade it twice as fast
    StopAudioSources.push_back(AS);
}

bool InitSoundManager::IsQueued(const engine::AudioSource* AS) {
    return std::any_of(StopAudioSources.begin(), StopAudioSources.end(),
                       [AS](const auto& h) { return h.Get() == AS; });
}

bool InitSoundManager::Unqueue(const engine::AudioSource* AS) {
    return std::erase_if(StopAudioSources, [AS](const auto& h) { return h.Get() == AS; }) > 0;
}

void InitSoundManager::FadeStep(float unscaledDeltaTime) {
    // Runs backwards, so that erasing an entry does not shift those still to be visited.
    for (size_t i = StopAudioSources.size(); i-- > 0;) {
        engine::AudioSource* source = StopAudioSources[i].Get();
        if (!source || !source->isPlaying()) {
            StopAudioSources.erase(StopAudioSources.begin() + std::ptrdiff_t(i));
            continue;
        }
        const bool fast = source->clip && std::find(StopFastNameList.begin(), StopFastNameList.end(),
                                                    source->clip->name) != StopFastNameList.end();
        // The step is the same at any volume, so a quieter channel is done sooner: from 0.5 it
        // takes about 0.1 s fast or 1 s slow.
        source->setVolume(source->volume() - unscaledDeltaTime * (fast ? 5.f : 0.5f));
        if (source->volume() <= 0.01f) {
            source->Stop();
            StopAudioSources.erase(StopAudioSources.begin() + std::ptrdiff_t(i));
        }
    }
}

void InitSoundManager::Update() {
    SoundManager* sound = SoundManager::Active;
    const bool loaded = PlayerDataSave::Save != nullptr;
    // While the intro is active this runs in each frame, even without a profile; asking for the
    // same music again changes nothing, as SoundManager::PlayBGM returns on the name it has
    // recorded.
    if (sound && ((loaded && !initFinish) || NewPlayerAnimationMain::Active)) {
        if (loaded) {
            const PlayerDataSave::SaveData& save = *PlayerDataSave::Save;
            SoundManager::EnableBGM(save.EnableBGM);
            SoundManager::EnableSFX(save.EnableSFX);
            engine::Application::setTargetFrameRate(save.EnableLowMode ? 35 : NormalFrameRate);
            MapLight::SetAntialiasing();
            engine::Application::setSleepTimeout(save.EnableOnlineSleep ? engine::SleepTimeout::SystemSetting
                                                                        : engine::SleepTimeout::NeverSleep);
        }
        initFinish = true;
        sound->bgmVolume = 1;
        Global::PlayBGM("Battle", 0.5f, 0.5f, true);
    }
    // Real time keeps the fades going while game time is slowed or paused.
    FadeStep(engine::Time::unscaledDeltaTime());
}
