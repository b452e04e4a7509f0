/*
 * Switches the main screen between its tabs and a plain view with none open. ClickMainButton opens
 * a tab and ClickBackUpButton returns to the plain view; NowType remembers the open tab, so the
 * next click knows what to undo. Leaving the plain view hides the surrounding icons and shows the
 * back button and gem counters, and going back reverses that. Moving from tab to tab only swaps
 * sprites and groups.
 */
#include "ui/MainButton.h"

#include <string>

#include "data/Global.h"
#include "engine/resource/TypeRegistry.h"
#include "profile/DataManager.h"
#include "shop/OfflineLootTime.h"
#include "ui/AutoShootIcon.h"
#include "ui/ErrorMsg.h"
#include "ui/MainUIButtonControl.h"
#include "ui/UIManager.h"

REGISTER_COMPONENT(MainButton, FIELD(ButtonImages), FIELD(UIGroups), FIELD(ButtonNormal),
                   FIELD(ButtonHightLight), FIELD(BackUpButtonObj), FIELD(GemNumObj), FIELD(GemRedNumObj));

namespace {

void Show(const engine::Handle<engine::Object>& h, bool b) {
    if (engine::Object* o = h.Get()) o->SetActive(b);
}

}  // namespace

void MainButton::Start() {
    Active = this;
}

void MainButton::OnDestroy() {
    // Only the current holder clears the pointer, so an older instance torn down late does not
    // wipe out a newer one.
    if (Active == this) Active = nullptr;
}

void MainButton::SetButtonSprite(int k, const std::string& sprite) {
    // The negative test comes before the cast, since a negative int would turn into a huge size_t.
    if (k < 0 || size_t(k) >= ButtonImages.size()) return;
    if (engine::Image* image = ButtonImages[size_t(k)].Get()) image->sprite = sprite;
}

void MainButton::SetGroupActive(int k, bool b) {
    if (k >= 0 && size_t(k) < UIGroups.size()) Show(UIGroups[size_t(k)], b);
}

void MainButton::ClickMainButton(int k) {
    MainUIButtonControl* control = MainUIButtonControl::Active;
    // The unlock levels live on the tab bar and the progress in the save, so without both the
    // click is ignored.
    if (!control || !PlayerDataSave::Save) return;
    if (k < 0 || size_t(k) >= control->MaimButtonOpenLevelGroup.size()) return;
    const int openLevel = control->MaimButtonOpenLevelGroup[size_t(k)];
    // Reaching openLevel itself is enough to open the tab.
    if (DataManager::IdleMapID() < openLevel) {
        std::string text = Global::GetString(1000022);
        // The placeholder takes the number just below the required map: an openLevel of 10 shows
        // 9. A text without the placeholder is shown as it is.
        if (const size_t at = text.find("&1"); at != std::string::npos)
            text.replace(at, 2, std::to_string(openLevel - 1));
        ErrorMsg::ShowErrorMsg(text);
        return;
    }
    // Played before the same-tab test, so a click on the open tab still sounds but changes nothing
    // else.
    Global::PlaySFX("UIOpen", false, false, 1);
    const int old = int(NowType);
    if (old == k) return;
    UIManager* ui = UIManager::Active;
    // With no tab open the surroundings have to change and there is no old button to reset;
    // between tabs it is the other way round.
    if (old == int(UIType::None)) {
        if (ui) {
            ui->SetUIGroupActive(true);
            ui->SetSettingButtonActive(false);
            ui->SetBoxButtonActive(false);
        }
        if (OfflineLootTime::Active) OfflineLootTime::Active->HideIcon();
        if (AutoShootIcon::Active) AutoShootIcon::Active->HideIcon();
        Show(BackUpButtonObj, true);
        Show(GemNumObj, true);
        Show(GemRedNumObj, true);
    } else {
        SetButtonSprite(old, ButtonNormal);
    }
    SetButtonSprite(k, ButtonHightLight);
    // The old group goes off before the new one comes on, so this switch does not have both
    // showing.
    SetGroupActive(old, false);
    SetGroupActive(k, true);
    NowType = UIType(k);
}

void MainButton::ClickBackUpButton() {
    Global::PlaySFX("UIClose", false, false, 1);
    if (UIManager* ui = UIManager::Active) {
        ui->SetSettingButtonActive(true);
        ui->SetBoxButtonActive(true);
        ui->SetUIGroupActive(false);
    }
    // Each icon is looked up on its own, so a missing one does not stop the rest of the return to
    // the plain view.
    if (OfflineLootTime::Active) OfflineLootTime::Active->ShowIcon();
    if (AutoShootIcon::Active) AutoShootIcon::Active->ShowIcon();
    Show(BackUpButtonObj, false);
    Show(GemNumObj, false);
    Show(GemRedNumObj, false);
    const int old = int(NowType);
    // The steps above run even with no tab open; only the sprite and the group need an old tab to
    // act on.
    if (old != int(UIType::None)) {
        SetButtonSprite(old, ButtonNormal);
        SetGroupActive(old, false);
    }
    // Makes the next ClickMainButton take its first-open branch and hide the surroundings again.
    NowType = UIType::None;
}
