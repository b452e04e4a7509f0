#pragma once
#include <utility>

#include "data/SettingLog.h"

// Hands every diagnostic line to a listener (an empty one drops them again); the process reset
// takes it away.
struct SettingLogTestAccess {
    static void SetListener(SettingLog::Listener listener) { SettingLog::SetListener(std::move(listener)); }
};
