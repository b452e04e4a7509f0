/*
 * Applies a computed look to a button's engine parts. Each part may be null, and then only its own
 * effect is dropped. The fill and the countdown text come from WeaponButtonRules, while Press
 * hands the switch itself to UIManager.
 */
#include "ui/WeaponButtonLook.h"

#include "combat/WeaponAttInfo.h"
#include "data/Global.h"
#include "data/WeaponData.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIManager.h"
#include "ui/WeaponButtonRules.h"

namespace {

template <class T>
const T* At(const std::vector<T>& list, bool selected) {
    // Entry 0 is the normal look, entry 1 the selected one. A list too short for the entry gives
    // null, and Select then keeps the current sprite or colour.
    const size_t i = selected ? 1 : 0;
    return i < list.size() ? &list[i] : nullptr;
}

}  // namespace

void WeaponButtonLook::SetShown(engine::Object* o, bool shown) {
    if (o && o->activeSelf() != shown) o->SetActive(shown);
}

void WeaponButtonLook::Trigger(engine::Animator* animator, const char* name) {
    if (animator) animator->SetTrigger(name);
}

void WeaponButtonLook::Select(engine::Object* flag, engine::Image* background,
                              const std::vector<std::string>& sprites, engine::Image* ink,
                              const std::vector<glm::vec4>& inks, bool selected) {
    SetShown(flag, selected);
    if (const std::string* s = At(sprites, selected); s && background) background->sprite = *s;
    if (const glm::vec4* c = At(inks, selected); c && ink) ink->color = *c;
}

void WeaponButtonLook::SwitchCooldown(const WeaponAttInfo& set, engine::Image* fill, engine::Object* flash,
                                      engine::Text* countdown) {
    const float s = set.SwitchCD;
    if (fill) {
        const float old = fill->fillAmount;
        fill->fillAmount = WeaponButtonRules::SwitchFill(s, set.GetSwitchCDMax());
        // Flashes only on the crossing: 0.65 to 1 flashes, 1 to 1 in the next call does not.
        // Comparing with exactly 1 works because SwitchFill's floor and remainder add up to 1
        // without a rounding error.
        if (old < 1 && fill->fillAmount == 1 && flash) {
            // The flash may still be active from the last cooldown; switching it off first makes
            // the next call a real activation.
            flash->SetActive(false);
            flash->SetActive(true);
        }
    }
    if (!countdown) return;
    if (s > 0) {
        SetShown(countdown->gameObject(), true);
        countdown->text = WeaponButtonRules::CountdownText(s);
    } else {
        SetShown(countdown->gameObject(), false);
    }
}

void WeaponButtonLook::Icon(engine::Image* icon, const WeaponAttInfo* set) {
    if (!icon) return;
    icon->sprite = set && set->weaponData ? set->weaponData->m_Icon : std::string();
    // Asked after the new path is assigned, so the answer concerns the new icon. An empty path
    // counts as hidden without asking.
    const bool shown = !icon->sprite.empty() && icon->loadedSprite() != nullptr;
    if (icon->enabled() != shown) icon->setEnabled(shown);
}

void WeaponButtonLook::Press(engine::Animator* animator, int index) {
    Trigger(animator, "Click");
    Global::PlaySFX("Click", false, false, 1);
    if (UIManager::Active) UIManager::Active->ChangeWeapon(index);
}
