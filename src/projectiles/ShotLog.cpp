/*
 * Logs a line only when its key first enters the set.
 */
#include "projectiles/ShotLog.h"

#include "data/SettingLog.h"

void ShotLog::Report(const std::string& key, const std::string& line) {
    if (said_.insert(key).second) SettingLog::LogError(line);
}
