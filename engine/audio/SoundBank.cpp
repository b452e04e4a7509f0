#include "engine/audio/SoundBank.h"

#include <fstream>
#include <sstream>

#include "engine/audio/SoundSynth.h"
#include "engine/core/Log.h"
#include "engine/resource/Resources.h"

namespace engine {

SoundBank& SoundBank::Main() {
    static SoundBank bank;
    static bool tried = false;
    if (!tried) {
        tried = true;
        bank.LoadFromResources();
    }
    return bank;
}

bool SoundBank::Load(const nlohmann::json& bank, std::string& error) {
    if (!bank.is_object()) {
        error = "the sound bank must be an object";
        return false;
    }
    for (const auto& [key, value] : bank.items())
        if (key != "sampleRate" && key != "sounds" && key != "music") {
            error = "unknown key \"" + key + "\"";
            return false;
        }
    int rate = kDefaultSampleRate;
    if (bank.contains("sampleRate")) {
        if (!bank["sampleRate"].is_number_integer() || bank["sampleRate"].get<int>() < 8000 ||
            bank["sampleRate"].get<int>() > 96000) {
            error = "\"sampleRate\" must be a whole number from 8000 to 96000";
            return false;
        }
        rate = bank["sampleRate"].get<int>();
    }
    decltype(clips_) clips;
    decltype(music_) music;
    for (const char* section : {"sounds", "music"}) {
        if (!bank.contains(section)) continue;
        if (!bank[section].is_object()) {
            error = std::string("\"") + section + "\" must map names to recipes";
            return false;
        }
        for (const auto& [name, recipeJson] : bank[section].items()) {
            SoundSynth::Recipe recipe;
            std::string why;
            if (name.empty() || !SoundSynth::Parse(recipeJson, recipe, why)) {
                error = std::string(section) + " \"" + name +
                        "\": " + (name.empty() ? "a sound needs a name" : why);
                return false;
            }
            if (clips.count(name)) {
                error = "\"" + name + "\" is both a sound and a music track";
                return false;
            }
            clips.emplace(name, SoundSynth::Render(name, recipe, rate));
            if (std::string_view(section) == "music") music.insert(name);
        }
    }
    clips_ = std::move(clips);
    music_ = std::move(music);
    sampleRate_ = rate;
    reported_.clear();
    return true;
}

bool SoundBank::LoadFromResources(std::string_view path) {
    const auto file = Resources::Locate(path, {".json"});
    if (!file) {
        Log::Error("The sound bank " + std::string(path) + ".json is missing: no sound will play");
        return false;
    }
    std::ifstream in(*file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json bank = nlohmann::json::parse(text.str(), nullptr, false);
    std::string error = bank.is_discarded() ? "not valid JSON" : "";
    if (error.empty() && Load(bank, error)) return true;
    Log::Error(file->string() + ": " + error);
    return false;
}

std::shared_ptr<const AudioClip> SoundBank::Get(std::string_view name) const {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second;
    if (reported_.insert(std::string(name)).second)
        Log::Warning("No sound named \"" + std::string(name) + "\" in the sound bank");
    return nullptr;
}

std::vector<std::string> SoundBank::Names() const {
    std::vector<std::string> names;
    names.reserve(clips_.size());
    for (const auto& [name, clip] : clips_) names.push_back(name);
    return names;
}

}  // namespace engine
