/*
 * Mirrors the profile's chest list on the menu button. While enabled, it installs itself in Active
 * and hooks Refresh into ProfileSeam, so a redraw can be requested without a pointer to the
 * button. A click sends the last chest in the list to the chest dialog.
 */
#include "screens/ChestButton.h"

#include <string>

#include "data/ChestData.h"
#include "data/DataTables.h"
#include "data/Global.h"
#include "engine/resource/TypeRegistry.h"
#include "profile/DataManager.h"
#include "profile/PlayerDataSave.h"
#include "profile/ProfileSeam.h"
#include "ui/UIManager.h"

REGISTER_COMPONENT(ChestButton, FIELD(ChestIcon), FIELD(Numbg), FIELD(ChestNum));

void ChestButton::Awake() {
    Ani = gameObject()->GetComponent<engine::Animator>();
}

// Looks the animator up again if the handle is empty, so Refresh does not rely on Awake having
// found it.
engine::Animator* ChestButton::Animator() {
    if (!Ani) Ani = gameObject()->GetComponent<engine::Animator>();
    return Ani.Get();
}

void ChestButton::OnEnable() {
    Active = this;
    ProfileSeam::RefreshChestButton = [] {
        if (Active) Active->Refresh();
    };
}

void ChestButton::OnDisable() {
    // Another button may have been enabled since; its Active and hook are then left in place.
    if (Active != this) return;
    Active = nullptr;
    ProfileSeam::RefreshChestButton = nullptr;
}

void ChestButton::Refresh() {
    if (!PlayerDataSave::Save) return;
    const std::vector<int>& chests = DataManager::GetChestList();
    const int n = int(chests.size());
    if (n > 0 && n != ChestCount) {
        // Going from 2 chests to 3 fires the trigger; coming up from 0 changes only the icon.
        if (ChestCount != 0)
            if (engine::Animator* a = Animator()) a->SetTrigger("Refresh");
        if (const ChestData* chest = DataTables::GetChestData(chests.back())) {
            IconPath = chest->m_Icon;
            if (engine::Image* icon = ChestIcon.Get()) icon->sprite = IconPath;
        }
    }
    ChestCount = n;
    IsHide = n <= 0;
    CountText = n < Global::LootChestMax ? std::to_string(n) : "Max";
    if (engine::Object* badge = Numbg.Get()) badge->SetActive(n > 0);
    if (engine::Text* label = ChestNum.Get(); label && n > 0) label->text = CountText;
    if (engine::Animator* a = Animator()) a->SetBool("IsHide", IsHide);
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
    // The chest dialog takes the chest by its Init message.
    engine::SendMessage(*ui->ChestOpenUIObj, "Init", engine::MessageArg(chests.back()));
}
