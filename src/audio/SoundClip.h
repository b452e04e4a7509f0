#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

// One entry of a clip list: a sound under its name with its play chance, priority, overlap rule
// and own volume.
struct SoundClip {
    std::string _name;                               // the key, after trimming white space
    std::shared_ptr<const engine::AudioClip> _clip;  // none when the clip is missing
    std::string _clipId;                             // carried, read by nothing
    int _rate = 100;                                 // play chance in percent
    int _priority = 128;                             // smaller is more important
    int _repeate = 0;                                // 0: never on two channels at once
    float _fadeTime = 0;                             // carried, read by nothing
    float _clipVolume = 1;
};
