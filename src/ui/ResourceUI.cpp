#include "ui/ResourceUI.h"

#include "data/Global.h"
#include "profile/DataManager.h"
#include "profile/PlayerDataSave.h"
#include "profile/ProfileSeam.h"

void ResourceUI::Awake() {
    Active = this;
    // The profile redraws the bar through these while it exists.
    ProfileSeam::ShowGold = &ShowGold;
    ProfileSeam::ShowGem = &ShowGem;
    ProfileSeam::ShowGemRed = &ShowGemRed;
}

void ResourceUI::OnDestroy() {
    if (Active != this) return;
    Active = nullptr;
    ProfileSeam::ShowGold = nullptr;
    ProfileSeam::ShowGem = nullptr;
    ProfileSeam::ShowGemRed = nullptr;
}

void ResourceUI::ShowGold() {
    if (Active && PlayerDataSave::Save) Active->GoldText = Global::NumToString(DataManager::GetNowGold());
}

void ResourceUI::ShowGem() {
    if (Active && PlayerDataSave::Save) Active->GemText = Global::NumToString(DataManager::GetNowDiamond());
}

void ResourceUI::ShowGemRed() {
    if (Active && PlayerDataSave::Save)
        Active->GemRedText = Global::NumToString(DataManager::GetNowDiamondRed());
}
