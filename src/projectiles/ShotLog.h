#pragma once
#include <set>
#include <string>

// Says each content fault a shot meets once a run: a template without its rigid body or checker,
// a buff id without its row. The shot or blast goes on without that piece.
class ShotLog {
public:
    // Logs `line` as an error unless `key` was said already.
    static void Report(const std::string& key, const std::string& line);
    static void ResetStatics() { said_.clear(); }

private:
    inline static std::set<std::string> said_;
};
