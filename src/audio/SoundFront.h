#pragma once
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"

// The rules of Global's sound front: no sound before a profile is loaded (except during the
// first-run intro), "null" names play nothing, and battle sounds drop to a tenth while the menu
// group covers the battlefield. Install() routes Global's requests here.
class SoundFront {
public:
    using Source = engine::Handle<engine::AudioSource>;

    static void Install();
    static bool GateOpen();

    static Source PlaySFX(const std::string& Name, bool isBattleSfx, bool Loop, float volume);
    static void StopSFX(Source AS);
    static void StopSFX(const std::string& Name);
    static bool IsPlayingSFX(const std::string& Name);
    static void PlayBGM(const std::string& clipName, float fadeOutTime, float fadeInTime, bool isLoop);
    static void StopBGM(float fadeOutTime);
};
