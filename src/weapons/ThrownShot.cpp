/*
 * Reports a template without the needed shot kind, using its path as key.
 */
#include "weapons/ThrownShot.h"

#include "projectiles/ShotLog.h"

void ThrownShot::SayMissingKind(const std::string& path) {
    ShotLog::Report(path, "shot template '" + path + "' lacks the shot its weapon throws; shot skipped");
}
