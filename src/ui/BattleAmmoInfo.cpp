/*
 * Keeps the ammo bubble's number, visibility and place in step with the hero's current weapon
 * slot. SetPos does the work: it reads the slot's set, writes the count, lets ShowAmmoInfo hide or
 * show the bubble, then moves it to the hero's projected point plus the offset SetOffset chose.
 */
#include "ui/BattleAmmoInfo.h"

#include <string>

#include "battle/BattleManager.h"
#include "combat/AttClass.h"
#include "combat/WeaponAttInfo.h"
#include "engine/core/Object.h"
#include "engine/resource/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "hero/HeroController.h"
#include "ui/ScreenLayerPoint.h"

REGISTER_COMPONENT(BattleAmmoInfo, FIELD(AmmoText));

namespace {

// The attribute set of the hero's current deck slot, or none (no hero, no weapon yet, an empty slot).
const WeaponAttInfo* CurrentSet() {
    const HeroController* hero = HeroController::Active;
    if (!hero) return nullptr;
    const int i = hero->WeaponIndex;
    // A negative index, one past the end or a slot holding null all come out as no set, so callers
    // need a single null test.
    if (i < 0 || size_t(i) >= AttClass::weaponAttInfos.size()) return nullptr;
    return AttClass::weaponAttInfos[size_t(i)].get();
}

}  // namespace

void BattleAmmoInfo::Start() {
    Active = this;
    animator = gameObject()->GetComponent<engine::Animator>();
}

void BattleAmmoInfo::OnDestroy() {
    // Active is cleared only if it still points here, so destroying an older bubble does not
    // unregister a newer one.
    if (Active == this) Active = nullptr;
}

bool BattleAmmoInfo::IsHidden() const {
    const engine::Animator* a = animator.Get();
    // The animator's own flag wins; hide_ answers only when there is no animator.
    return a ? a->GetBool("Hide") : hide_;
}

void BattleAmmoInfo::SetHide(bool on) {
    hide_ = on;
    if (engine::Animator* a = animator.Get()) a->SetBool("Hide", on);
}

void BattleAmmoInfo::ShowAmmoInfo(bool b) {
    if (!b) {
        SetHide(true);
        return;
    }
    const WeaponAttInfo* set = CurrentSet();
    if (!set || set->AmmoNow < 0) return;  // unlimited ammunition has no count to show
    if (engine::Animator* a = animator.Get()) a->SetTrigger("Show");
    SetHide(false);
}

void BattleAmmoInfo::SetPos() {
    engine::Text* text = AmmoText.Get();
    const WeaponAttInfo* set = CurrentSet();
    if (!set) {
        // No set for the slot: nothing to count, so nothing to show.
        if (text) text->text = "0";
        if (!IsHidden()) ShowAmmoInfo(false);
        return;
    }
    const std::string shown = std::to_string(set->AmmoNow);
    if (text) text->text = shown;
    if (shown == "-1") {
        if (!IsHidden()) ShowAmmoInfo(false);
        return;
    }
    // A count of 0 leaves a hidden bubble hidden but does not hide a visible one; 3 brings it
    // back.
    if (IsHidden() && shown != "0") ShowAmmoInfo(true);
    // Not null here: CurrentSet gives a set only while a hero is active.
    const HeroController* hero = HeroController::Active;
    if (auto* rt = gameObject()->GetComponent<engine::RectTransform>())
        rt->setAnchoredPosition(ScreenLayerPoint(hero->transform()->position()) +
                                Offset[OffsetIndex == 1 ? 1 : 0]);
}

void BattleAmmoInfo::SetOffset() {
    OffsetIndex = BattleManager::NowState == BattleManager::State::Idle ? 0 : 1;
}
