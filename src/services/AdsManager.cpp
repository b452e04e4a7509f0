#include "services/AdsManager.h"

#include "profile/DataManager.h"
#include "profile/PlayerDataSave.h"
#include "screens/OpenChest.h"

bool AdsManager::PlayAds(AdsType adsType, bool /*CheckFlag*/) {
    if (adsType != AdsType::BoxDouble || !PlayerDataSave::Save) return false;
    // Outside the free window the stand-in's ad is watched now: its time starts the window.
    if (!OpenChest::InFreeWindow()) DataManager::DropChestOpenTime_Ad(OpenChest::Now());
    if (OpenChest::Active) OpenChest::Active->AdFinish();
    return true;
}
