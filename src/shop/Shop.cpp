/*
 * Reads the shop's counters and times straight from the loaded profile, with an empty or zero
 * answer when there is none. Both purchase calls only log the request and answer false, so callers
 * must be ready for a refusal.
 */
#include "shop/Shop.h"

#include <string>

#include "data/SettingLog.h"

namespace {
// Lives as long as the program, so RandomItemInfos can return a reference to it when no profile is
// loaded.
const std::vector<PlayerDataSave::ShopRandomItemInfo> kNoSlots;
}

// The result refers into the save itself: copy whatever has to outlive the loaded profile.
const std::vector<PlayerDataSave::ShopRandomItemInfo>& Shop::RandomItemInfos() {
    return PlayerDataSave::Save ? PlayerDataSave::Save->shopRandomItemInfos : kNoSlots;
}

int Shop::ChestTimes() {
    return PlayerDataSave::Save ? PlayerDataSave::Save->Shop_ChestOpenTimes : 0;
}

int Shop::GoldTimes() {
    return PlayerDataSave::Save ? PlayerDataSave::Save->Shop_GetGoldTimes : 0;
}

int Shop::EquipChestTimes() {
    return PlayerDataSave::Save ? PlayerDataSave::Save->Shop_EquipChestOpenTimes : 0;
}

int64_t Shop::LastOpenChestTime() {
    return PlayerDataSave::Save ? PlayerDataSave::Save->Shop_ChestOpenTime : 0;
}

int64_t Shop::LastGetGoldTime() {
    return PlayerDataSave::Save ? PlayerDataSave::Save->Shop_GetGoldTime : 0;
}

int64_t Shop::LastOpenEquipChestTime() {
    return PlayerDataSave::Save ? PlayerDataSave::Save->Shop_EquipChestOpenTime : 0;
}

bool Shop::ClickChestButton(int k) {
    SettingLog::Log("Shop: chest " + std::to_string(k) + " cannot be bought yet");
    return false;
}

bool Shop::ClickEquipChestButton(int k) {
    SettingLog::Log("Shop: equipment chest " + std::to_string(k) + " cannot be bought yet");
    return false;
}
