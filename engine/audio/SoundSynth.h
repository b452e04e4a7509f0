#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"

namespace engine {

// Placeholder sounds made from a few numbers, so the game needs no recorded audio.
//
// A voice is one waveform under an attack-decay-sustain-release envelope:
//   "wave": "sine" | "square" | "saw" | "triangle" | "noise"
//   "freq": Hz, "freqEnd": Hz (a sweep over each note; default freq)
//   "length": seconds (a plain tone), or "notes": [MIDI numbers, 0 = rest] with "noteLength"
//   "attack", "decay", "release": seconds; "sustain": level 0..1 held between decay and release
//   "volume": 0..1; "delay": seconds of silence first
//   "tremolo": Hz and "tremoloDepth": 0..1 (a pulsing loudness)
//   "lowpass": 0..1 (smaller is duller; 1 leaves the sound as it is)
//   "loop": true rounds every frequency to whole cycles over the length, so the clip repeats
//   without a click (noise repeats as it is)
// A sound may instead mix "layers": [voice, ...], scaled by its own "volume".
class SoundSynth {
public:
    struct Voice {
        enum class Wave { Sine, Square, Saw, Triangle, Noise };
        Wave wave = Wave::Sine;
        double freq = 440, freqEnd = 440;
        double length = 0.2;
        std::vector<int> notes;
        double noteLength = 0.25;
        double attack = 0.005, decay = 0.05, sustain = 0.6, release = 0.05;
        double volume = 1, delay = 0;
        double tremolo = 0, tremoloDepth = 0;
        double lowpass = 1;
        bool loop = false;
    };
    struct Recipe {
        std::vector<Voice> layers;
        double volume = 1;
    };

    // False (with the reason in `error`) for unknown keys, wrong types or values out of range.
    static bool Parse(const nlohmann::json& j, Recipe& out, std::string& error);
    static double Length(const Recipe& recipe);                      // seconds
    static size_t FrameCount(const Recipe& recipe, int sampleRate);  // the samples Render makes
    // Deterministic: the same recipe and name give the same samples (noise is seeded by the name).
    static std::shared_ptr<const AudioClip> Render(const std::string& name, const Recipe& recipe,
                                                   int sampleRate);
    static double MidiToHz(int note);
};

}  // namespace engine
