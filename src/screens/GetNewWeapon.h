#pragma once
#include <vector>

#include "engine/core/Behaviour.h"

// The new weapon and hero reveal. So far it only tells whether anything waits: the queues are the
// loot grants' (`LootGrantSeam::NewWeaponID`, `NewHeroID`) and stay filled for the reveal.
class GetNewWeapon : public engine::Behaviour {
public:
    static std::vector<int>& NewWeaponID();
    static std::vector<int>& NewHeroID();
    static bool AnyWaiting();

    // Plays "RankUp" when something waits, else hides the popup.
    void Init();
};
