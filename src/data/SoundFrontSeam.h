#pragma once
#include <functional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"

// Where the sound front of Global meets the sound manager, which lives above the model: the
// sound front fills these at start-up (`SoundFront::Install`, called by `InstallModelHooks`). Unset, every
// request answers as with no sound manager.
struct SoundFrontSeam {
    using Source = engine::Handle<engine::AudioSource>;
    inline static std::function<Source(const std::string& Name, bool isBattleSfx, bool Loop, float volume)>
        PlaySFX;
    inline static std::function<void(Source AS)> StopSFXBySource;
    inline static std::function<void(const std::string& Name)> StopSFXByName;
    inline static std::function<bool(const std::string& Name)> IsPlayingSFX;
    inline static std::function<void(const std::string& clipName, float fadeOutTime, float fadeInTime,
                                     bool isLoop)>
        PlayBGM;
    inline static std::function<void(float fadeOutTime)> StopBGM;

    static void ResetStatics() {
        PlaySFX = nullptr;
        StopSFXBySource = nullptr;
        StopSFXByName = nullptr;
        IsPlayingSFX = nullptr;
        PlayBGM = nullptr;
        StopBGM = nullptr;
    }
};
