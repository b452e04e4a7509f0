/*
 * Polls in Update until the data the row depends on is there, then lays out the three slots from
 * the deck's attribute sets: a filled slot shows its button, an empty one its background. InitFlag
 * latches the set-up and OnDisable clears it, so a row that is enabled again is laid out afresh.
 * The per-slot calls reach their button through Button, which turns a bad index into null.
 */
#include "ui/WeaponButtonGroup_Idle.h"

#include "combat/AttClass.h"
#include "combat/WeaponAttInfo.h"
#include "data/DataTables.h"
#include "engine/resource/TypeRegistry.h"
#include "hero/HeroController.h"
#include "profile/PlayerDataSave.h"
#include "profile/WebTime.h"
#include "ui/BattleWeaponButton_Idle.h"
#include "ui/WeaponButtonLook.h"
#include "ui/WeaponButtonRules.h"

REGISTER_COMPONENT(WeaponButtonGroup_Idle, FIELD(battleWeaponButtons), FIELD(BGs));

BattleWeaponButton_Idle* WeaponButtonGroup_Idle::Button(int k) const {
    if (k < 0 || size_t(k) >= battleWeaponButtons.size()) return nullptr;
    return battleWeaponButtons[size_t(k)].Get();
}

void WeaponButtonGroup_Idle::Update() {
    if (InitFlag) return;
    const HeroController* hero = HeroController::Active;
    if (!DataTables::TablesReadFinish || !PlayerDataSave::Save || !WebTime::GetNetTimeOver || !hero ||
        hero->WeaponIndex == -1)
        return;
    // From here on Update does nothing; a later deck change shows only after a direct
    // InitWeaponButtons call or a new activation.
    InitFlag = true;
    InitWeaponButtons();
}

void WeaponButtonGroup_Idle::InitWeaponButtons() {
    for (int i = 0; i < 3; ++i) {
        const bool filled = WeaponButtonRules::SlotFilled(i, reportedRows_);
        // BGs is shifted by one: slot 1 uses BGs[0], slot 2 uses BGs[1], and slot 0 passes null,
        // which SetShown ignores.
        engine::Object* background =
            i >= 1 && size_t(i - 1) < BGs.size() ? BGs[size_t(i - 1)].Get() : nullptr;
        WeaponButtonLook::SetShown(background, !filled);
        BattleWeaponButton_Idle* button = Button(i);
        if (!button) continue;
        WeaponButtonLook::SetShown(button->gameObject(), filled);
        if (filled) button->Init();
    }
}

void WeaponButtonGroup_Idle::ResetSelectWeaponButton(int k) {
    if (k < 0 || k >= 3) return;
    if (BattleWeaponButton_Idle* b = Button(k)) b->SelectButton(true);
}

void WeaponButtonGroup_Idle::CancelSelectWeaponButton(int k) {
    if (k < 0 || k >= 3) return;
    if (BattleWeaponButton_Idle* b = Button(k)) b->SelectButton(false);
}

void WeaponButtonGroup_Idle::PlayReloadOverAnimation(int k) {
    if (BattleWeaponButton_Idle* b = Button(k)) b->PlayReloadOverAnimation();
}
