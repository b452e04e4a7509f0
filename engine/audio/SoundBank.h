#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundSynth.h"

namespace engine {

// Every sound and music track of the game by name, synthesised when the bank loads. The bank file
// ("audio/SoundBank" under the resource roots) reads
//   { "sampleRate": 22050,
//     "sounds": { "Click": { ...recipe... }, ... },
//     "music":  { "Battle": { ...recipe... }, ... } }
// with recipes as SoundSynth describes them. Sound and music names share one name space.
class SoundBank {
public:
    static constexpr const char* kDefaultPath = "audio/SoundBank";
    static constexpr int kDefaultSampleRate = 22050;

    // What a loaded clip holds: its samples, or (where nothing is heard) its length alone.
    enum class Samples { Rendered, LengthOnly };

    // The game's bank: loaded from kDefaultPath on first use (empty, and logged, when that fails).
    // After `StartMainLoad` the first use waits for the worker; after `LoadMainSilent` it is there.
    static SoundBank& Main();
    // Reads the game's bank now (on the calling thread, which logs its faults) and synthesises it
    // on a worker thread, so start-up goes on meanwhile. Does nothing once the bank is loaded.
    static void StartMainLoad();
    // True when `Main` would not wait: the worker has finished, or none was started.
    static bool MainReady();
    // The game's bank for a run that plays no sound: every name, kind and length as synthesis
    // would give them, without the samples. Does nothing once the bank is loaded.
    static void LoadMainSilent();

    // Replaces the whole bank. On a fault nothing changes and the reason names the entry.
    bool Load(const nlohmann::json& bank, std::string& error, Samples samples = Samples::Rendered);
    // Logs what went wrong.
    bool LoadFromResources(std::string_view path = kDefaultPath, Samples samples = Samples::Rendered);

    // Null for a name without an entry, logged once per name.
    std::shared_ptr<const AudioClip> Get(std::string_view name) const;
    bool Has(std::string_view name) const { return clips_.count(name) != 0; }
    bool IsMusic(std::string_view name) const { return music_.count(name) != 0; }
    std::vector<std::string> Names() const;
    size_t size() const { return clips_.size(); }
    int sampleRate() const { return sampleRate_; }

private:
    using Clips = std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>;
    struct Entry {
        std::string name;
        SoundSynth::Recipe recipe;
        bool music = false;
    };
    struct Contents {
        int sampleRate = kDefaultSampleRate;
        std::vector<Entry> entries;
    };
    struct MainState;  // the game's bank and its load

    static MainState& State();
    static bool Parse(const nlohmann::json& bank, Contents& out, std::string& error);
    static bool ReadResource(std::string_view path, Contents& out);  // logs what went wrong
    static Clips Make(const Contents& contents, Samples samples);
    void Take(const Contents& contents, Clips clips);

    Clips clips_;
    std::set<std::string, std::less<>> music_;
    int sampleRate_ = kDefaultSampleRate;
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
