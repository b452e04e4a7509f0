#include "shop/Shop.h"

#include <string>

#include "data/SettingLog.h"

bool Shop::ClickChestButton(int k) {
    SettingLog::Log("Shop: chest " + std::to_string(k) + " cannot be bought yet");
    return false;
}

bool Shop::ClickEquipChestButton(int k) {
    SettingLog::Log("Shop: equipment chest " + std::to_string(k) + " cannot be bought yet");
    return false;
}
