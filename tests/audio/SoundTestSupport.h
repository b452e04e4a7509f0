/*
 * Gives sound tests a silent backend, a world on a manual clock and a sound manager filled with
 * made-up clips. A test calls MakeManager with Entry rows, plays sounds through the manager, then
 * reads the result back with PlayCount or IndexOf. The manager's switches, the current backend and
 * the time scale are global, so they are set before and restored after each test.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/InitSoundManager.h"
#include "audio/SoundManager.h"
#include "data/SoundFrontSeam.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace uitest {

// A clip of `seconds` length (the silent backend keeps time by it).
inline std::shared_ptr<const engine::AudioClip> MakeClip(const std::string& name, double seconds = 1) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = 100;
    // One hundred zero samples make a second, so 0.25 s gives 25; a fraction of a sample is cut
    // off.
    clip->samples.assign(size_t(seconds * 100), 0);
    return clip;
}

inline SoundClip Entry(const std::string& name, int priority = 128, int repeate = 0, int rate = 100,
                       double seconds = 1) {
    SoundClip e;
    e._name = name;
    e._clip = MakeClip(name, seconds);
    e._priority = priority;
    e._repeate = repeate;
    e._rate = rate;
    return e;
}

// A world on the manual clock with a sound manager over a silent backend that records what plays.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend = std::make_unique<engine::SilentAudioBackend>(32);
        engine::AudioBackend::SetCurrent(backend.get());
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        engine::Time::setTimeScale(1);
        engine::Random::InitState(7);
        SoundManager::enableSFX = true;
        SoundManager::enableBGM = true;
        InitSoundManager::StopAudioSources.clear();
    }
    void TearDown() override {
        // The world goes first, so its components are destroyed while the backend is still current
        // and alive.
        world.reset();
        engine::AudioBackend::SetCurrent(nullptr);
        InitSoundManager::StopAudioSources.clear();
        SoundManager::enableSFX = true;
        SoundManager::enableBGM = true;
        engine::Time::setTimeScale(1);
        SoundFrontSeam::ResetStatics();
    }
    SoundManager* MakeManager(std::vector<SoundClip> effects, std::vector<SoundClip> music = {}) {
        sound = world->CreateObject("SoundManager")->AddComponent<SoundManager>();
        sound->soundClipList.soundList = std::move(effects);
        sound->backgroundMusicList.soundList = std::move(music);
        // The lists are filled only after AddComponent, so the dictionary has to be built here
        // from their final content.
        sound->BuildDictionary();
        return sound;
    }
    // Needs MakeManager first; returns -1 for a source outside the effect channels.
    int IndexOf(const SoundManager::Source& s) const {
        for (size_t i = 0; i < sound->sfxChannel.size(); ++i)
            if (sound->sfxChannel[i] == s) return int(i);
        return -1;
    }
    // Counts starts since SetUp, so a clip played twice gives 2 even after it stopped.
    int PlayCount(const std::string& clip) const {
        int n = 0;
        for (const auto& e : backend->events())
            if (e.kind == engine::SilentAudioBackend::Event::Kind::Play && e.clip == clip) ++n;
        return n;
    }

    std::unique_ptr<engine::SilentAudioBackend> backend;
    std::unique_ptr<engine::World> world;
    SoundManager* sound = nullptr;
};

}  // namespace uitest
