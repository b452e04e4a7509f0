#include "screens/ChestButton.h"

#include <string>

#include "data/ChestData.h"
#include "data/DataTables.h"
#include "data/Global.h"
#include "profile/DataManager.h"
#include "profile/PlayerDataSave.h"
#include "profile/ProfileSeam.h"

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
