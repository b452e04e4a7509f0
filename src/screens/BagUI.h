#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "profile/LootManager.h"

// The bag page's loot roll, which other screens call. There is no page object.
class BagUI : public engine::Behaviour {
public:
    // The two card rows of the latest roll, as the reward popup shows them.
    inline static std::vector<LootManager::CardInfo> cardInfos1;
    inline static std::vector<LootManager::CardInfo> cardInfos2;
    static void ResetStatics() {
        cardInfos1.clear();
        cardInfos2.clear();
    }

    // Opens the reward popup, rolls and grants loot table id1, and id2 when above 0 (at most three
    // cards per row), and starts the popup's reveal of the two rows.
    static void GetRandomLoot(int id1, int id2);
};
