#pragma once
#include <set>
#include <string>

// Content faults the launcher kinds meet (a shot template without its projectile kind), each said
// once by its key.
class LauncherFaults {
public:
    inline static std::set<std::string> reported;
    static void ResetStatics() { reported.clear(); }

    static void ReportOnce(const std::string& key, const std::string& line);
};
