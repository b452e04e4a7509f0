#pragma once
#include <string>

namespace engine {

// Stored preferences: ints, floats and strings by key, kept as JSON in "prefs.json" in the data
// folder. Every change is written at once (atomically), so a crash loses nothing. A key read as
// another type than it was stored with gives the default. The first use after the data folder
// changes loads from the new folder, so a change never overwrites preferences it has not read.
class Prefs {
public:
    // Missing or broken file = no preferences; a broken one is logged and moved to "prefs.json.bad".
    static void Load();
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int def = 0);
    // NaN and infinities are refused: JSON cannot hold them.
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float def = 0);
    // Keys and strings must be valid UTF-8; others are refused with a warning.
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& def = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static bool Save();
};

}  // namespace engine
