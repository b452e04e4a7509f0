/*
 * Answers the loaded user id, forwards saves to the profile, and passes timed-reward calls to an
 * optional listener.
 */
#include "profile/DataManager.h"

#include "profile/PlayerDataSave.h"

std::string DataManager::GetUserID() {
    return PlayerDataSave::Save ? PlayerDataSave::Save->UserID : "";
}

void DataManager::SaveData() {
    PlayerDataSave::SavePlayerData();
}

void DataManager::BActivityGetAwardByTime() {
    if (OnBActivityGetAwardByTime) OnBActivityGetAwardByTime();
}
