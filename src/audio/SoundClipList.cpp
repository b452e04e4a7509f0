/*
 * Builds the effect and music lists by joining two sources: the bank says which sounds exist, and
 * a JSON file adjusts their settings. Sounds of the bank come first, followed by names that only
 * the file knows.
 */
#include "audio/SoundClipList.h"

#include <fstream>
#include <sstream>

#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/resource/Resources.h"

namespace {

// Read on the first call and kept for the life of the program, so later edits to the file have no
// effect. A file that is not found gives an empty object without any log.
const nlohmann::json& ListFile() {
    static const nlohmann::json list = [] {
        const auto file = engine::Resources::Locate(SoundClipList::kPath, {".json"});
        if (!file) return nlohmann::json::object();
        std::ifstream in(*file);
        std::stringstream text;
        text << in.rdbuf();
        // The last argument turns exceptions off: bad text yields a discarded value, which is no
        // object and so ends in the error branch.
        nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
        if (!j.is_object()) {
            engine::Log::Error(std::string("The sound clip list ") + SoundClipList::kPath +
                               ".json cannot be read; every sound keeps the defaults");
            return nlohmann::json::object();
        }
        return j;
    }();
    return list;
}

// A key that is absent keeps the entry's value, so a sound with only a rate of 50 still has
// priority 128 and volume 1.
void ApplySettings(SoundClip& entry, const nlohmann::json& s) {
    if (!s.is_object()) return;
    entry._rate = s.value("rate", entry._rate);
    entry._priority = s.value("priority", entry._priority);
    entry._repeate = s.value("repeate", entry._repeate);
    entry._clipVolume = s.value("volume", entry._clipVolume);
}

}  // namespace

SoundClipList SoundClipList::FromBank(const engine::SoundBank& bank, bool music, const nlohmann::json& list) {
    SoundClipList out;
    const char* section = music ? "music" : "effects";
    const nlohmann::json settings =
        list.is_object() && list.contains(section) ? list[section] : nlohmann::json::object();
    for (const std::string& name : bank.Names()) {
        if (bank.IsMusic(name) != music) continue;
        SoundClip entry;
        entry._name = name;
        entry._clipId = name;
        entry._clip = bank.Get(name);
        if (settings.is_object() && settings.contains(name)) ApplySettings(entry, settings[name]);
        out.soundList.push_back(std::move(entry));
    }
    if (settings.is_object())
        for (const auto& [name, s] : settings.items()) {
            // Asks the whole bank, so a music track listed under effects by mistake is skipped
            // here and not added as a missing sound.
            if (bank.Has(name)) continue;
            SoundClip entry;  // listed but never made: plays nothing
            entry._name = name;
            ApplySettings(entry, s);
            out.soundList.push_back(std::move(entry));
        }
    return out;
}

SoundClipList SoundClipList::LoadEffects() {
    return FromBank(engine::SoundBank::Main(), false, ListFile());
}

SoundClipList SoundClipList::LoadMusic() {
    return FromBank(engine::SoundBank::Main(), true, ListFile());
}
