/*
 * Binds one button to the weapon set at InfoIndex and mirrors that set on screen. Enabling calls
 * Init, which looks up the set and dresses the button; Update then refreshes ammunition text,
 * switch cooldown and bars each frame from the same shared set. Drawing is left to
 * WeaponButtonLook and the choice of text and bar to WeaponButtonRules.
 */
#include "ui/BattleWeaponButton.h"

#include "combat/AttClass.h"
#include "combat/WeaponAttInfo.h"
#include "data/WeaponData.h"
#include "engine/resource/TypeRegistry.h"
#include "ui/WeaponButtonLook.h"
#include "ui/WeaponButtonRules.h"

REGISTER_COMPONENT(BattleWeaponButton, FIELD(animator), FIELD(InfoIndex), FIELD(FlagObj), FIELD(BGImage),
                   FIELD(WhiteBG), FIELD(WeaponIcon), FIELD(BgSprites), FIELD(BarSprites), FIELD(BarImages),
                   FIELD(BGImages), FIELD(AmmoText), FIELD(CDText), FIELD(InkBG), FIELD(InkColors));

namespace {

// Null for a short list or an empty handle, so the bars and the cooldown fill are optional.
engine::Image* ImageAt(const std::vector<engine::Handle<engine::Image>>& list, size_t i) {
    return i < list.size() ? list[i].Get() : nullptr;
}

engine::Object* ObjectOf(engine::Image* image) {
    return image ? image->gameObject() : nullptr;
}

}  // namespace

void BattleWeaponButton::OnEnable() {
    // An animator on the button's own object replaces the assigned one; without it the assigned
    // one stays.
    if (auto* a = gameObject()->GetComponent<engine::Animator>()) animator = a;
    Init();
}

void BattleWeaponButton::Init() {
    const auto& sets = AttClass::weaponAttInfos;
    // An index outside the sets leaves the pointer null, and Update then does nothing. The sign is
    // tested before the cast to size_t.
    weaponAttInfo = InfoIndex >= 0 && size_t(InfoIndex) < sets.size() ? sets[size_t(InfoIndex)] : nullptr;
    // Slot 0 starts out selected, the others in the normal look.
    const bool first = InfoIndex == 0;
    WeaponButtonLook::Select(FlagObj.Get(), BGImage.Get(), BgSprites, InkBG.Get(), InkColors, first);
    const bool energy =
        weaponAttInfo && weaponAttInfo->weaponData && weaponAttInfo->weaponData->m_AmmoType == 2;
    // Ammunition type 2 takes sprite 1, all others sprite 0. With fewer than two sprites the bar
    // keeps its present one.
    if (engine::Image* bar = ImageAt(BarImages, 0); bar && BarSprites.size() >= 2)
        bar->sprite = BarSprites[energy ? 1 : 0];
    ResetWeaponIcon();
}

void BattleWeaponButton::ResetWeaponIcon() {
    WeaponButtonLook::Icon(WeaponIcon.Get(), weaponAttInfo.get());
}

void BattleWeaponButton::SelectButton(bool b) {
    WeaponButtonLook::Select(FlagObj.Get(), BGImage.Get(), BgSprites, InkBG.Get(), InkColors, b);
    // Selecting ends here; only putting a weapon away can replay the bar.
    if (b || !weaponAttInfo || !weaponAttInfo->weaponData) return;
    const WeaponAttInfo& set = *weaponAttInfo;
    // Put away with a partly used magazine and a reserve left: the bar plays its refill again.
    if (set.weaponData->m_AmmoType != 0 && set.AmmoNow != WeaponButtonRules::Magazine(set) &&
        !set.isUnlimitedAmmo() && set.ammoReserveNow >= 1)
        if (engine::Object* bar = ObjectOf(ImageAt(BarImages, 0))) {
            bar->SetActive(false);
            bar->SetActive(true);
        }
}

void BattleWeaponButton::ChangeWeapon(int index) {
    WeaponButtonLook::Press(animator.Get(), index);
}

void BattleWeaponButton::PlayClickAnimation() {
    WeaponButtonLook::Trigger(animator.Get(), "Click");
}

// Plays on the icon's own animator, not on the button's.
void BattleWeaponButton::PlayReloadOverAnimation() {
    if (engine::Image* icon = WeaponIcon.Get())
        WeaponButtonLook::Trigger(icon->gameObject()->GetComponent<engine::Animator>(), "Full");
}

void BattleWeaponButton::Update() {
    if (!weaponAttInfo) return;
    if (AmmoText) AmmoText->text = WeaponButtonRules::AmmoText(*weaponAttInfo);
    WeaponButtonLook::SwitchCooldown(*weaponAttInfo, ImageAt(BGImages, 0), WhiteBG.Get(), CDText.Get());
    ShowBars();
}

// Needs a weapon set, which Update has checked. Keep leaves both bars as they are; otherwise
// exactly one of the two is shown, and only that one gets the new fill.
void BattleWeaponButton::ShowBars() {
    const WeaponButtonRules::Bars bars = WeaponButtonRules::BarsFor(*weaponAttInfo);
    if (bars.shown == WeaponButtonRules::Bar::Keep) return;
    const bool reload = bars.shown == WeaponButtonRules::Bar::Reload;
    engine::Image* ammoBar = ImageAt(BarImages, 0);
    engine::Image* reloadBar = ImageAt(BarImages, 1);
    WeaponButtonLook::SetShown(ObjectOf(ammoBar), !reload);
    WeaponButtonLook::SetShown(ObjectOf(reloadBar), reload);
    if (engine::Image* shown = reload ? reloadBar : ammoBar) shown->fillAmount = bars.fill;
}
