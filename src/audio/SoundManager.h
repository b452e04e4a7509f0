#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "audio/SoundClipList.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

// The game's one audio player: named effects on a fixed set of channels with play chance,
// priority and overlap rule, and one music track with fades. Stopped effects fade out through
// the queue of InitSoundManager.
class SoundManager : public engine::Behaviour {
public:
    enum class FadeMode { None = 0, FadeIn = 1, FadeOut = 2 };
    using Source = engine::Handle<engine::AudioSource>;

    SoundClipList backgroundMusicList;
    SoundClipList soundClipList;
    std::map<std::string, SoundClip, std::less<>> bgSoundClipMap;
    std::map<std::string, SoundClip, std::less<>> effectSoundClipMap;
    inline static bool enableBGM = true;
    inline static bool enableSFX = true;
    float sfxVolume = 1;
    float bgmVolume = 1;
    Source bgmSource;
    std::vector<Source> sfxChannel;
    int sfxChannelsNumber = 20;
    std::string lastMusicName;
    std::shared_ptr<const engine::AudioClip> m_nextSoundClip;
    inline static SoundManager* Active = nullptr;
    static void ResetStatics() {
        enableBGM = true;
        enableSFX = true;
        Active = nullptr;
    }
    FadeMode m_fadeMode = FadeMode::None;
    float m_fadeOutTime = 0;
    float m_fadeOutTimer = 0;
    float m_fadeInTime = 0;
    float m_fadeInTimer = 0;
    bool m_isLoop = false;

    Source PlaySoundEffect(std::string_view name, bool loop, float volume);
    Source PlaySoundEffect(const SoundClip& soundClip, bool loop, float volume);
    Source PlaySoundEffect(std::string_view name);
    Source PlaySoundEffect(std::string_view name, bool loop);
    Source PlaySoundEffect(std::string_view name, glm::vec3 pos);
    void StopSoundEffect(std::string_view name);
    void StopSoundEffect(const SoundClip& audioToStop);
    bool IsPlayingSoundEffect(std::string_view name);
    bool IsPlayingSoundEffect(const SoundClip& audioToStop) const;

    void PlayBGM(const std::string& clipName, float fadeOutTime, float fadeInTime, bool isLoop);
    void PlayBGMWithFade(const std::string& clipName, float fadeInTime, float fadeOutTime);
    void StopBGM(float _fadeTime);

    static bool EnableSFX() { return enableSFX; }
    static void EnableSFX(bool on) { enableSFX = on; }
    static bool EnableBGM() { return enableBGM; }
    // Off stops the music at once; on again restarts the last requested track.
    static void EnableBGM(bool on);

    void BuildDictionary();
    // The game's two lists from the main sound bank and the dictionary: at once when the bank is
    // there, else on the first frame that finds it ready or at the first sound asked for, whichever
    // comes first, so a bank still being made does not hold up the scene.
    void FillListsFromBank();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CreateMusicChannel();
    void UpdateBGMusic(float dt);
    engine::Routine StopBGMWithFade(float _fadeTime);
    static std::string Trim(std::string_view name);
    // Fills the lists FillListsFromBank left waiting, waiting for the bank if it must.
    void FillWaitingLists();
    bool mapsBuilt_ = false;
    bool listsWaiting_ = false;
};
