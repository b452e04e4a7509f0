#pragma once
#include <set>
#include <string>

// Says once a run that a shot template lacks the component its user needs; the shot is skipped.
class ShotTemplateLog {
public:
    static void Missing(const std::string& path, const std::string& component);
    static void ResetStatics() { said_.clear(); }

private:
    inline static std::set<std::string> said_;
};
