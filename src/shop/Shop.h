#pragma once
#include <cstdint>
#include <vector>

#include "profile/PlayerDataSave.h"

// The shop as far as the main menu and the reward popup need it.
// The saved counters: the random-shop slots, the free charges left of the shop chest, the gold pack
// and the equipment chest, and when each was last used (Unix seconds). Without a profile every
// count is 0 and the slot list empty.
// The chest purchase is not built yet: every request of the popup's open-again button is refused,
// so the popup closes.
class Shop {
public:
    static const std::vector<PlayerDataSave::ShopRandomItemInfo>& RandomItemInfos();
    static int ChestTimes();
    static int GoldTimes();
    static int EquipChestTimes();
    static int64_t LastOpenChestTime();
    static int64_t LastGetGoldTime();
    static int64_t LastOpenEquipChestTime();

    // k 1 the level-2 chest, k 2 the level-3 chest; true when the chest was bought and opened.
    static bool ClickChestButton(int k);
    static bool ClickEquipChestButton(int k);
};
