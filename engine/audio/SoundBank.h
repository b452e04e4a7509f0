#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"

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

    // The game's bank: loaded from kDefaultPath on first use (empty, and logged, when that fails).
    static SoundBank& Main();

    // Replaces the whole bank. On a fault nothing changes and the reason names the entry.
    bool Load(const nlohmann::json& bank, std::string& error);
    bool LoadFromResources(std::string_view path = kDefaultPath);  // logs what went wrong

    // Null for a name without an entry, logged once per name.
    std::shared_ptr<const AudioClip> Get(std::string_view name) const;
    bool Has(std::string_view name) const { return clips_.count(name) != 0; }
    bool IsMusic(std::string_view name) const { return music_.count(name) != 0; }
    std::vector<std::string> Names() const;
    size_t size() const { return clips_.size(); }
    int sampleRate() const { return sampleRate_; }

private:
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
    std::set<std::string, std::less<>> music_;
    int sampleRate_ = kDefaultSampleRate;
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
