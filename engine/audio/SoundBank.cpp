/*
 * Turns a JSON bank of named sound recipes into clips and serves them by name. Loading runs in
 * three stages: Parse checks the JSON into Contents, Make turns those into clips, and Take
 * installs them in a bank. The shared main bank can go through Make on a worker thread, with
 * StartMainLoad launching it and the next call to Main collecting the result. Whichever loader
 * runs first sets `tried`, so the main bank is loaded at most once by these paths, even after a
 * failure.
 */
#include "engine/audio/SoundBank.h"

#include <chrono>
#include <fstream>
#include <future>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/resource/Resources.h"

namespace engine {

struct SoundBank::MainState {
    SoundBank bank;
    bool tried = false;
    Contents reading;           // what the worker synthesises
    // Declared last so that it is destroyed first: the destructor of a future from std::async
    // waits for the worker, which still reads `reading`.
    std::future<Clips> making;  // valid while the worker runs or its clips wait to be taken
};

SoundBank::MainState& SoundBank::State() {
    static MainState state;
    return state;
}

SoundBank& SoundBank::Main() {
    MainState& s = State();
    if (s.making.valid()) {
        // get() blocks until the worker is done and leaves the future invalid, so later calls go
        // straight to the bank. Calling Main before MainReady is true therefore waits but still
        // gives the full bank.
        s.bank.Take(s.reading, s.making.get());
        s.reading = {};
    } else if (!s.tried) {
        // Set before loading, so a missing or broken file is reported once and not read again on
        // every call.
        s.tried = true;
        s.bank.LoadFromResources();
    }
    return s.bank;
}

void SoundBank::StartMainLoad() {
    MainState& s = State();
    if (s.tried) return;
    s.tried = true;
    // On failure no worker starts, and Main then returns the bank with no clips in it.
    if (!ReadResource(kDefaultPath, s.reading)) return;
    // The worker only reads what it was handed; nothing else touches `reading` until it is done.
    s.making =
        std::async(std::launch::async, [&contents = s.reading] { return Make(contents, Samples::Rendered); });
}

// Polls without blocking or collecting the clips. It is also true when no worker was ever started,
// so it means that Main will not wait for a worker, not that sounds exist.
bool SoundBank::MainReady() {
    const MainState& s = State();
    return !s.making.valid() || s.making.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// Clips get their length but no samples, which skips the synthesis. It has no effect once another
// load of the main bank has been tried.
void SoundBank::LoadMainSilent() {
    MainState& s = State();
    if (s.tried) return;
    s.tried = true;
    s.bank.LoadFromResources(kDefaultPath, Samples::LengthOnly);
}

// Works on a local Contents and assigns `out` only at the end, so a failed parse leaves the
// caller's value untouched and `error` describes the first problem found.
bool SoundBank::Parse(const nlohmann::json& bank, Contents& out, std::string& error) {
    if (!bank.is_object()) {
        error = "the sound bank must be an object";
        return false;
    }
    for (const auto& [key, value] : bank.items())
        if (key != "sampleRate" && key != "sounds" && key != "music") {
            error = "unknown key \"" + key + "\"";
            return false;
        }
    Contents contents;
    if (bank.contains("sampleRate")) {
        if (!bank["sampleRate"].is_number_integer() || bank["sampleRate"].get<int>() < 8000 ||
            bank["sampleRate"].get<int>() > 96000) {
            error = "\"sampleRate\" must be a whole number from 8000 to 96000";
            return false;
        }
        contents.sampleRate = bank["sampleRate"].get<int>();
    }
    // One set spans both sections, because all clips end up in a single map and a name must pick
    // out one of them.
    std::set<std::string, std::less<>> names;
    for (const char* section : {"sounds", "music"}) {
        if (!bank.contains(section)) continue;
        if (!bank[section].is_object()) {
            error = std::string("\"") + section + "\" must map names to recipes";
            return false;
        }
        for (const auto& [name, recipeJson] : bank[section].items()) {
            Entry entry{name, {}, std::string_view(section) == "music"};
            std::string why;
            if (name.empty() || !SoundSynth::Parse(recipeJson, entry.recipe, why)) {
                error = std::string(section) + " \"" + name +
                        "\": " + (name.empty() ? "a sound needs a name" : why);
                return false;
            }
            if (!names.insert(name).second) {
                error = "\"" + name + "\" is both a sound and a music track";
                return false;
            }
            contents.entries.push_back(std::move(entry));
        }
    }
    out = std::move(contents);
    return true;
}

// Uses only its arguments and no bank members, which is what lets it run on the worker while the
// bank itself is left alone.
SoundBank::Clips SoundBank::Make(const Contents& contents, Samples samples) {
    Clips clips;
    for (const Entry& e : contents.entries) {
        if (samples == Samples::Rendered) {
            clips.emplace(e.name, SoundSynth::Render(e.name, e.recipe, contents.sampleRate));
        } else {
            auto clip = std::make_shared<AudioClip>();
            clip->name = e.name;
            clip->sampleRate = contents.sampleRate;
            // The length is computed from the recipe, so a silent backend can time the clip as it
            // would a rendered one.
            clip->frames = SoundSynth::FrameCount(e.recipe, contents.sampleRate);
            clips.emplace(e.name, std::move(clip));
        }
    }
    return clips;
}

// Replaces the whole bank rather than merging into it. Clips already handed out live on through
// their shared pointers. Clearing the reported names lets a name missing from the new bank be
// logged again.
void SoundBank::Take(const Contents& contents, Clips clips) {
    clips_ = std::move(clips);
    music_.clear();
    for (const Entry& e : contents.entries)
        if (e.music) music_.insert(e.name);
    sampleRate_ = contents.sampleRate;
    reported_.clear();
}

// The bank changes only after a successful parse, so bad JSON leaves the previous sounds in place.
bool SoundBank::Load(const nlohmann::json& bank, std::string& error, Samples samples) {
    Contents contents;
    if (!Parse(bank, contents, error)) return false;
    Take(contents, Make(contents, samples));
    return true;
}

bool SoundBank::ReadResource(std::string_view path, Contents& out) {
    const auto file = Resources::Locate(path, {".json"});
    if (!file) {
        Log::Error("The sound bank " + std::string(path) + ".json is missing: no sound will play");
        return false;
    }
    std::ifstream in(*file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The final false turns parse exceptions off; broken text comes back as a discarded value,
    // which the next line turns into an error message.
    const nlohmann::json bank = nlohmann::json::parse(text.str(), nullptr, false);
    std::string error = bank.is_discarded() ? "not valid JSON" : "";
    if (error.empty() && Parse(bank, out, error)) return true;
    Log::Error(file->string() + ": " + error);
    return false;
}

bool SoundBank::LoadFromResources(std::string_view path, Samples samples) {
    Contents contents;
    if (!ReadResource(path, contents)) return false;
    Take(contents, Make(contents, samples));
    return true;
}
std::shared_ptr<const AudioClip> SoundBank::Get(std::string_view name) const {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second;
    // insert reports whether the name was new, so each missing name is logged once per loaded bank
    // however often it is asked for.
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
