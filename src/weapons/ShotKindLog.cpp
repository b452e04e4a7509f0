/*
 * Logs a missing component once per template path; a second component on the same path stays
 * silent.
 */
#include "weapons/ShotKindLog.h"

#include "data/SettingLog.h"

void ShotKindLog::MissingComponent(const std::string& path, const std::string& component) {
    if (!said_.insert(path).second) return;
    SettingLog::LogError("Template " + path + " has no " + component + ".");
}
