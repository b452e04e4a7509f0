/*
 * Logs a line only when its key is newly inserted.
 */
#include "weapons/LauncherFaults.h"

#include "data/SettingLog.h"

void LauncherFaults::ReportOnce(const std::string& key, const std::string& line) {
    if (reported.insert(key).second) SettingLog::LogError(line);
}
