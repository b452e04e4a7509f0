#pragma once

// The offline-loot bonus time as enemy loot reads it. Nothing starts the timer: no offline popup
// opens.
class OfflineLootTime {
public:
    inline static float OfflineTime = 0;  // seconds of bonus left
    static void ResetStatics() { OfflineTime = 0; }

    static bool IsOfflineLootTime() { return OfflineTime > 0; }
};
