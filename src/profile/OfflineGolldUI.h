#pragma once
#include "engine/core/Behaviour.h"

// The offline reward popup. Only the minutes it is handed exist so far; the popup comes with the
// offline-rewards issue and belongs with the shop's screens.
class OfflineGolldUI : public engine::Behaviour {
public:
    // Offline minutes waiting to be shown; network time writes them, the popup consumes them.
    inline static int Min = 0;
};
