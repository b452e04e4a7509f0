#include "profile/DataManager.h"
#include "profile/PlayerDataSave.h"
#include "profile/ProfileSeam.h"

PlayerDataSave::Dictionary<PlayerDataSave::BActivityInfo>& DataManager::BActivityInfos() {
    return PlayerDataSave::Save->BActivityInfos;
}

bool DataManager::GetActivityProgressGift(int ActivityMainID, int GiftIndex, int GiftID) {
    PlayerDataSave::BActivityInfo* info = BActivityInfos().Find(ActivityMainID);
    if (!info || info->ProgressGiftIndex >= GiftIndex) return false;
    // Set before the grant, so the save the grant makes holds the claim.
    info->ProgressGiftIndex = GiftIndex;
    ProfileSeam::GiftLoot(GiftID, 0);
    return true;
}
