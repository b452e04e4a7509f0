#pragma once
#include "engine/core/Behaviour.h"

// The team screen, as far as the reward popup needs it. There is no screen object yet, so
// `Active` stays unset and no team card reward waits.
class TeamUI : public engine::Behaviour {
public:
    inline static TeamUI* Active = nullptr;
    static void ResetStatics() { Active = nullptr; }

    void CheckShowAnimation() {}
    // True when a further team card reward was granted into the reward popup.
    static bool TryToGetCardReward() { return false; }
};
