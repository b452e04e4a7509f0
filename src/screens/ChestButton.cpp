#include "screens/ChestButton.h"

#include <string>

#include "data/ChestData.h"
#include "data/DataTables.h"
#include "data/Global.h"
#include "data/SettingLog.h"
#include "profile/DataManager.h"
#include "profile/PlayerDataSave.h"
#include "profile/ProfileSeam.h"
#include "screens/OpenChest.h"
#include "ui/UIManager.h"

void ChestButton::OnEnable() {
    Active = this;
    ProfileSeam::RefreshChestButton = [] {
        if (Active) Active->Refresh();
    };
}

void ChestButton::OnDisable() {
    if (Active != this) return;
    Active = nullptr;
    ProfileSeam::RefreshChestButton = nullptr;
}

void ChestButton::Refresh() {
    if (!PlayerDataSave::Save) return;
    const std::vector<int>& chests = DataManager::GetChestList();
    const int count = int(chests.size());
    if (count != ShownCount && count > 0) {
        if (const ChestData* chest = DataTables::GetChestData(chests.back())) IconPath = chest->m_Icon;
    }
    ShownCount = count;
    CountText = count >= Global::LootChestMax ? "Max" : std::to_string(count);
    IsHide = count == 0;
}

void ChestButton::ChestButtonClick() {
    if (!PlayerDataSave::Save) return;
    const std::vector<int>& chests = DataManager::GetChestList();
    if (chests.empty()) return;
    Global::PlaySFX("Click", false, false, 1);
    Global::PlaySFX("UIPop", false, false, 1);
    UIManager* ui = UIManager::Active;
    if (!ui || !ui->ChestOpenUIObj) return;
    ui->OpenChestOpenUIObj(true);
    if (OpenChest* dialog = ui->ChestOpenUIObj->GetComponent<OpenChest>())
        dialog->Init(chests.back());
    else
        SettingLog::LogError("ChestButton: the chest dialog has no OpenChest");
}
