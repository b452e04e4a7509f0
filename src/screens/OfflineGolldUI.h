#pragma once
#include "engine/core/Behaviour.h"
#include "profile/WebTime.h"

// The offline reward popup's minutes: network time writes them. No popup opens to consume them.
class OfflineGolldUI : public engine::Behaviour {
public:
    // Offline minutes waiting to be shown; network time writes them, the popup consumes them.
    inline static int& Min = WebTime::OfflineMin;
    static void ResetStatics() { Min = 0; }
};
