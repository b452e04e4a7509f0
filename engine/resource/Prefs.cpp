/*
 * Holds the preferences as one JSON object in memory and writes the whole object out after a
 * change. Getters look keys up through Find and setters go through Store; both reach the object by
 * Values(), which loads it first when nothing is loaded or the data folder has changed. Setters
 * check keys and text before storing them, because one bad string in the object would block each
 * later save.
 */
#include "engine/resource/Prefs.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resource/Files.h"

namespace engine {
namespace {

constexpr const char* kFile = "prefs.json";
constexpr const char* kBrokenFile = "prefs.json.bad";

struct State {
    nlohmann::json values = nlohmann::json::object();
    std::filesystem::path loadedFrom;  // the data folder the values belong to
    bool loaded = false;
};

State& state() {
    static State s;
    return s;
}

nlohmann::json& Values() {
    State& s = state();
    if (!s.loaded || s.loadedFrom != Files::DataFolder()) Prefs::Load();
    return s.values;
}

// The writer throws on invalid UTF-8, which would make every later save fail.
bool IsValidUtf8(const std::string& text) {
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

bool IsStorableKey(const std::string& key) {
    if (IsValidUtf8(key)) return true;
    Log::Warning("Prefs: refused a key that is not valid UTF-8");
    return false;
}

void Store(const std::string& key, nlohmann::json value) {
    Values()[key] = std::move(value);
    Prefs::Save();
}

const nlohmann::json* Find(const std::string& key) {
    const nlohmann::json& values = Values();
    auto it = values.find(key);
    return it == values.end() ? nullptr : &*it;
}

}  // namespace

void Prefs::Load() {
    State& s = state();
    s.values = nlohmann::json::object();
    s.loadedFrom = Files::DataFolder();
    // Marked as loaded before reading, so a missing or broken file also counts and Values() does
    // not call Load again for the same folder.
    s.loaded = true;
    if (s.loadedFrom.empty()) return;
    auto text = Files::ReadAllText(kFile);
    if (!text) return;
    // With exceptions off, bad syntax gives a discarded value. That is no object, so it takes the
    // same path below as valid JSON of another kind, such as a list.
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_object()) {
        s.values = std::move(parsed);
        return;
    }
    Log::Warning("Prefs: prefs.json is broken; it is kept as prefs.json.bad and preferences start empty");
    Files::Rename(kFile, kBrokenFile);
}

void Prefs::SetInt(const std::string& key, int value) {
    if (IsStorableKey(key)) Store(key, value);
}

int Prefs::GetInt(const std::string& key, int def) {
    const nlohmann::json* v = Find(key);
    if (!v || !v->is_number_integer()) return def;
    // A hand-edited file may hold numbers beyond int.
    if (v->is_number_unsigned()) {
        // The parser stores whole numbers of 0 or more as unsigned, so 3000000000 in the file
        // arrives here and gives the default.
        const auto u = v->get<uint64_t>();
        return u <= uint64_t(INT_MAX) ? int(u) : def;
    }
    const auto i = v->get<int64_t>();
    return i >= INT_MIN && i <= INT_MAX ? int(i) : def;
}

void Prefs::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        Log::Warning("Prefs: refused a non-finite value for '" + key + "'");
        return;
    }
    if (IsStorableKey(key)) Store(key, value);
}

float Prefs::GetFloat(const std::string& key, float def) {
    const nlohmann::json* v = Find(key);
    // A stored 2.0f is written as 2.0 and reads back as a float; a hand-written 2 is an integer
    // and gives the default.
    if (!v || !v->is_number_float()) return def;
    const auto d = v->get<double>();
    return std::isfinite(d) && std::fabs(d) <= double(FLT_MAX) ? float(d) : def;
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    if (!IsStorableKey(key)) return;
    if (!IsValidUtf8(value)) {
        Log::Warning("Prefs: refused a value for '" + key + "' that is not valid UTF-8");
        return;
    }
    Store(key, value);
}

std::string Prefs::GetString(const std::string& key, const std::string& def) {
    const nlohmann::json* v = Find(key);
    return v && v->is_string() ? v->get<std::string>() : def;
}

bool Prefs::HasKey(const std::string& key) {
    return Find(key) != nullptr;
}

void Prefs::DeleteKey(const std::string& key) {
    if (Values().erase(key) > 0) Save();
}

void Prefs::DeleteAll() {
    // Values() has already loaded for the current folder here, so the Save below does not read the
    // old file back in.
    Values() = nlohmann::json::object();
    Save();
}

bool Prefs::Save() {
    // Fetched before the folder check: after a change of folder this loads the new folder's
    // preferences, so those are written and not the old folder's.
    const nlohmann::json& values = Values();
    if (Files::DataFolder().empty()) {
        Log::Warning("Prefs: no data folder is set; preferences are not saved");
        return false;
    }
    std::string text;
    try {
        text = values.dump(2) + "\n";
    } catch (const nlohmann::json::exception& e) {
        Log::Error(std::string("Prefs: cannot write preferences: ") + e.what());
        return false;
    }
    return Files::AtomicWrite(Files::DataFolder() / kFile, text);
}

}  // namespace engine
