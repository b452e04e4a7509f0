#pragma once
#include <string>
#include <utility>

#include "profile/PlayerDataSave.h"

// Runs the store as another app version would (empty restores the build's own); the process reset
// restores it.
struct PlayerDataSaveTestAccess {
    static void SetAppVersion(std::string version) { PlayerDataSave::SetAppVersion(std::move(version)); }
};
