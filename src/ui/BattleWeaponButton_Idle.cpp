/*
 * Shows one deck slot's weapon on the main screen through the helpers of WeaponButtonLook.
 * Enabling only finds the animator, so Init has to be called from outside before the icon and the
 * cooldown follow a weapon.
 */
#include "ui/BattleWeaponButton_Idle.h"

#include "combat/AttClass.h"
#include "combat/WeaponAttInfo.h"
#include "engine/resource/TypeRegistry.h"
#include "ui/WeaponButtonLook.h"

REGISTER_COMPONENT(BattleWeaponButton_Idle, FIELD(animator), FIELD(InfoIndex), FIELD(FlagObj), FIELD(BGImage),
                   FIELD(WhiteBG), FIELD(WeaponIcon), FIELD(BgSprites), FIELD(BGImages), FIELD(CDText),
                   FIELD(InkBG), FIELD(InkColors));

void BattleWeaponButton_Idle::OnEnable() {
    if (auto* a = gameObject()->GetComponent<engine::Animator>()) animator = a;
}

void BattleWeaponButton_Idle::Init() {
    const auto& sets = AttClass::weaponAttInfos;
    // An index outside the sets gives null, which Update takes as nothing to draw. The shared set
    // is looked up only here, so a replaced entry shows after the next Init.
    weaponAttInfo = InfoIndex >= 0 && size_t(InfoIndex) < sets.size() ? sets[size_t(InfoIndex)] : nullptr;
    // Only the ink: the hero's equip gives the selected look itself.
    if (InfoIndex == 0 && InkBG && InkColors.size() >= 2) InkBG->color = InkColors[1];
    ResetWeaponIcon();
}

void BattleWeaponButton_Idle::ResetWeaponIcon() {
    WeaponButtonLook::Icon(WeaponIcon.Get(), weaponAttInfo.get());
}

void BattleWeaponButton_Idle::SelectButton(bool b) {
    WeaponButtonLook::Select(FlagObj.Get(), BGImage.Get(), BgSprites, InkBG.Get(), InkColors, b);
}

void BattleWeaponButton_Idle::ChangeWeapon(int index) {
    WeaponButtonLook::Press(animator.Get(), index);
}

void BattleWeaponButton_Idle::PlayClickAnimation() {
    WeaponButtonLook::Trigger(animator.Get(), "Click");
}

// Uses the animator on the icon's object; the button's own one plays the click.
void BattleWeaponButton_Idle::PlayReloadOverAnimation() {
    if (engine::Image* icon = WeaponIcon.Get())
        WeaponButtonLook::Trigger(icon->gameObject()->GetComponent<engine::Animator>(), "Full");
}

void BattleWeaponButton_Idle::Update() {
    if (!weaponAttInfo) return;
    // The fill image is optional: an empty list passes null.
    WeaponButtonLook::SwitchCooldown(*weaponAttInfo, BGImages.empty() ? nullptr : BGImages[0].Get(),
                                     WhiteBG.Get(), CDText.Get());
}
