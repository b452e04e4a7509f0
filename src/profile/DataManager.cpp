#include "profile/DataManager.h"

#include "profile/PlayerDataSave.h"

void DataManager::Awake() {
    Active = this;
}

void DataManager::OnDestroy() {
    if (Active == this) Active = nullptr;
}

std::string DataManager::GetUserID() {
    return PlayerDataSave::Save ? PlayerDataSave::Save->UserID : "";
}

void DataManager::SaveData() {
    PlayerDataSave::SavePlayerData();
}

void DataManager::BActivityGetAwardByTime() {
    ++BActivityGetAwardByTimeCallsForTests;
}
