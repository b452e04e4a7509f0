#include "projectiles/ShotLog.h"

#include "data/SettingLog.h"

void ShotLog::Report(const std::string& key, const std::string& line) {
    if (said_.insert(key).second) SettingLog::LogError(line);
}

void ShotLog::MissingComponent(const std::string& path, const std::string& component) {
    Report(path + "|" + component, "template '" + path + "' has no " + component);
}
