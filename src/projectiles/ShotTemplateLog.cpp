/*
 * Logs a missing component the first time its path and component pair is seen.
 */
#include "projectiles/ShotTemplateLog.h"

#include "data/SettingLog.h"

void ShotTemplateLog::Missing(const std::string& path, const std::string& component) {
    if (!said_.insert(path + "|" + component).second) return;
    SettingLog::LogError("shot template '" + path + "' has no " + component);
}
