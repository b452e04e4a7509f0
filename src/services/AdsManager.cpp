/*
 * Takes one ad request at a time, settles its outcome on the spot and hands the reward to the
 * screen that asked. PlayAds does the refusing and the bookkeeping, then stores the request in
 * nowAdsType, from which GetRewardImmediatly picks the screen to call.
 */
#include "services/AdsManager.h"

#include "data/SettingLog.h"
#include "profile/DataManager.h"
#include "profile/PlayerDataSave.h"
#include "screens/OpenChest.h"
#include "ui/ErrorMsg.h"
#include "ui/WeaponSkillSelectUI.h"

bool AdsManager::PlayAds(AdsType adsType, bool /*CheckFlag*/) {
    if (nowAdsType != AdsType::None) return false;
    if (adsType == AdsType::BoxDouble && !PlayerDataSave::Save) return false;
    const bool freeChest = adsType == AdsType::BoxDouble && OpenChest::InFreeWindow();
    // A chest request inside the free window skips the outcome test, so it pays even while
    // StandInOutcome is Refuse or Fail.
    if (!freeChest && StandInOutcome != Outcome::Pay) {
        const bool refused = StandInOutcome == Outcome::Refuse;
        SettingLog::Log(refused ? "ad refused" : "ad failed to load");
        ErrorMsg::ShowErrorMsg(refused ? kRefusedMsg : kFailedMsg);
        return false;
    }
    // Outside the free window the stand-in's ad is watched now: its time starts the window.
    if (adsType == AdsType::BoxDouble && !freeChest) DataManager::DropChestOpenTime_Ad(OpenChest::Now());
    nowAdsType = adsType;
    GetRewardImmediatly();
    return true;
}

void AdsManager::GetRewardImmediatly() {
    const AdsType paid = nowAdsType;
    // Cleared before the reward runs, so that a PlayAds call made from inside the reward is not
    // dropped as a second request.
    nowAdsType = AdsType::None;
    switch (paid) {
        case AdsType::BoxDouble:
            if (OpenChest::Active) OpenChest::Active->AdFinish();
            break;
        case AdsType::RefreshBattleSkill:
            if (WeaponSkillSelectUI::Active) WeaponSkillSelectUI::Active->RefreshAdFinish();
            break;
        case AdsType::GetAllBattleSkill:
            if (WeaponSkillSelectUI::Active) WeaponSkillSelectUI::Active->GetAllSkillAdFinish();
            break;
        case AdsType::None:
            break;
    }
}
