#pragma once
#include <set>
#include <string>

// Says once a run that a shot template lacks the component its weapon kind hands the shot to;
// the weapon then fires nothing for it and plays on.
class ShotKindLog {
public:
    static void MissingComponent(const std::string& path, const std::string& component);
    static void ResetStatics() { said_.clear(); }

private:
    inline static std::set<std::string> said_;
};
