/*
 * Gates the error log with a set of keys that all callers share.
 */
#include "projectiles/ShotFaultLog.h"

#include "data/SettingLog.h"

void ShotFaultLog::Report(const std::string& key, const std::string& line) {
    if (said_.insert(key).second) SettingLog::LogError(line);
}

void ShotFaultLog::MissingComponent(const std::string& path, const std::string& component) {
    // Two components missing on one path make two keys, so both are logged.
    Report(path + "#" + component, "The template " + path + " has no " + component + "; that shot is skipped.");
}
