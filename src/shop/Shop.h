#pragma once
#include <cstdint>
#include <vector>

#include "profile/PlayerDataSave.h"

// The shop's saved counters as the main menu reads them: the random-shop slots, the free charges
// left of the shop chest, the gold pack and the equipment chest, and when each was last used
// (Unix seconds). Without a profile every count is 0 and the slot list empty.
class Shop {
public:
    static const std::vector<PlayerDataSave::ShopRandomItemInfo>& RandomItemInfos();
    static int ChestTimes();
    static int GoldTimes();
    static int EquipChestTimes();
    static int64_t LastOpenChestTime();
    static int64_t LastGetGoldTime();
    static int64_t LastOpenEquipChestTime();
};
