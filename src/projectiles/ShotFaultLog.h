#pragma once
#include <set>
#include <string>

// Says each content fault of a shot once a run (a template without the component its weapon needs,
// a flight clip missing); the weapon skips that shot and the battle goes on.
class ShotFaultLog {
public:
    // Logs `line` as an error unless `key` was said already.
    static void Report(const std::string& key, const std::string& line);
    // A pooled template at `path` lacks `component`.
    static void MissingComponent(const std::string& path, const std::string& component);
    static void ResetStatics() { said_.clear(); }

private:
    inline static std::set<std::string> said_;
};
