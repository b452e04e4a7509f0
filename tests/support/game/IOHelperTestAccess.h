#pragma once
#include <string>

#include "data/IOHelper.h"

// Other cipher keys for tables and for the legacy save file (empty restores the configured one);
// the process reset restores both.
struct IOHelperTestAccess {
    static void SetTableKey(const std::string& key) { IOHelper::SetTableKey(key); }
    static void SetLegacySaveKey(const std::string& key) { IOHelper::SetLegacySaveKey(key); }
};
