#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

// The main scene's sound start: applies the saved sound, frame-rate, anti-aliasing and screen-sleep settings
// once a profile is loaded, starts the battle music, and fades stopped effect channels out on
// every frame.
class InitSoundManager : public engine::Behaviour {
public:
    bool initFinish = false;
    inline static std::vector<engine::Handle<engine::AudioSource>> StopAudioSources;
    // Looping weapon and vehicle sounds: they fade in 0.2 s, everything else in 2 s.
    inline static const std::vector<std::string> StopFastNameList = {
        "Studying_Loop", "MiniGunShoot",    "GunShootLoop1",   "GunShootLoop2",
        "FlameLoop",     "ElectricityLoop", "EnegyShootLoop1", "EnegyCharge",
        "EnegyCharge3",  "EnegyCharge4",    "TANK_Movement",   "Helicopter"};
    // The target frame rate outside the low-performance mode.
    inline static int NormalFrameRate = 45;
    static void ResetStatics() {
        StopAudioSources.clear();
        NormalFrameRate = 45;
    }

    // Queues a channel for a fading stop; a channel already queued is not queued twice.
    static void StopSfx(engine::Handle<engine::AudioSource> AS);
    // Takes a channel off the queue; true when it was queued.
    static bool Unqueue(const engine::AudioSource* AS);
    static bool IsQueued(const engine::AudioSource* AS);
    // One step of the fading stop over real (unscaled) seconds.
    static void FadeStep(float unscaledDeltaTime);

protected:
    void Update() override;
};
