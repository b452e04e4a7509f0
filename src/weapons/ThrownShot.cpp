#include "weapons/ThrownShot.h"

#include "data/SettingLog.h"

void ThrownShot::SayMissingKind(const std::string& path) {
    if (!said.insert(path).second) return;
    SettingLog::LogError("Shot template " + path + " lacks the shot its weapon throws; shot skipped.");
}
