/*
 * Fires the hero's weapon automatically after a countdown and runs the button that turns this on
 * and off. SetInfo works out whether auto fire applies and caches the answer in CheckShoot, and
 * Update counts down and fires on that cached answer alone. Init or SetInfo therefore has to run
 * again when the battle state, the weapon or the map changes. The on/off switch itself lives in
 * the profile, while the countdown lives in the component and can be restarted from outside
 * through ResetTime.
 */
#include "ui/AutoShootIcon.h"

#include <algorithm>

#include "battle/BattleManager.h"
#include "combat/AttClass.h"
#include "combat/HeroAttInfo.h"
#include "data/Global.h"
#include "data/WeaponData.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/resource/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "hero/HeroController.h"
#include "profile/DataManager.h"
#include "profile/PlayerDataSave.h"
#include "ui/ErrorMsg.h"
#include "ui/UIManager.h"
#include "weapons/WeaponController.h"

REGISTER_COMPONENT(AutoShootIcon, FIELD(AutoIcon), FIELD(AutoText));

namespace {

// The weapon with this id takes no part in auto fire: IsAutoShootActive answers false for it and
// ChangeState shows a toast instead of switching.
constexpr int kNoAutoFireWeaponID = 27;

WeaponController* HeroWeapon() {
    HeroController* hero = HeroController::Active;
    return hero ? hero->weaponController : nullptr;
}

int WeaponID(const WeaponController& w) {
    // A weapon without data gives 0, which does not match the excluded id.
    return w.weaponDataNow ? w.weaponDataNow->m_ID : 0;
}

bool ReachedAutoShootMap() {
    return PlayerDataSave::Save && DataManager::IdleMapID() >= Global::AutoShootMapID;
}

}  // namespace

void AutoShootIcon::Awake() {
    Active = this;
    if (auto* button = gameObject()->GetComponent<engine::Button>())
        button->onClick.AddListener([this] { Click(); });
}

void AutoShootIcon::OnEnable() {
    // If CheckShoot is still set, the next Update with time passing drops this below 0 and tries
    // to fire at once.
    BaseAutoShootTime = 0;
}

void AutoShootIcon::OnDestroy() {
    if (Active == this) Active = nullptr;
}

bool AutoShootIcon::IsAutoShootActive() {
    if (BattleManager::NowState != BattleManager::State::Idle) return false;
    const WeaponController* w = HeroWeapon();
    if (!w || w->_ShootingMode() == WeaponController::ShootingMode::TapTimer) return false;
    if (WeaponID(*w) == kNoAutoFireWeaponID) return false;
    // ReachedAutoShootMap must stay on the left: it tests Save for null before the switch is read
    // through it.
    return ReachedAutoShootMap() && PlayerDataSave::Save->EnableAutoShoot;
}

void AutoShootIcon::ResetTime() {
    if (Active) Active->ResetBaseAutoShootTime();
}

void AutoShootIcon::ResetBaseAutoShootTime() {
    const float reduce = AttClass::heroAttInfo ? AttClass::heroAttInfo->AutoShootTimeReduce : 0.0f;
    // The floor keeps a large reduction from bringing the countdown to zero or below, which would
    // have the hero asked to fire almost every frame.
    BaseAutoShootTime = std::max(Global::AutoShootTime - reduce, kShortestCountdown);
}

void AutoShootIcon::Init() {
    if (BattleManager::NowState == BattleManager::State::Idle) {
        ResetBaseAutoShootTime();
        SetInfo();
    } else {
        // Outside the idle state only the firing stops; the icon and its text keep their last
        // look.
        CheckShoot = false;
    }
}

void AutoShootIcon::SetInfo() {
    const bool a = IsAutoShootActive();
    if (engine::Image* icon = AutoIcon.Get()) icon->gameObject()->SetActive(a);
    if (engine::Text* text = AutoText.Get()) text->text = Global::GetString(a ? 91222 : 91223);
    CheckShoot = a;
}

void AutoShootIcon::Update() {
    // Counting ends once the value is below 0, so it does not run further down while the hero
    // cannot fire.
    if (CheckShoot && BaseAutoShootTime >= 0) BaseAutoShootTime -= engine::Time::deltaTime();
    if (CheckShoot && BaseAutoShootTime < 0) {
        // A hero that cannot fire now (reloading, no target) is asked again next frame.
        HeroController* hero = HeroController::Active;
        AutoShootActive = hero && hero->AutoFire();
        // Restarted only after a shot went off; otherwise the value stays negative and the branch
        // is entered again next frame.
        if (AutoShootActive) ResetBaseAutoShootTime();
    } else {
        AutoShootActive = false;
    }
}

void AutoShootIcon::Click() {
    Global::PlaySFX("Click", false, false, 1);
    ChangeState();
}

void AutoShootIcon::ChangeState() {
    const WeaponController* w = HeroWeapon();
    // Both weapon refusals come before the switch is touched, so the saved setting survives
    // holding such a weapon. Without a weapon the switch can still be flipped.
    if (w && w->_ShootingMode() == WeaponController::ShootingMode::TapTimer) {
        ErrorMsg::ShowErrorMsg(91224);
        return;
    }
    if (w && WeaponID(*w) == kNoAutoFireWeaponID) {
        ErrorMsg::ShowErrorMsg(91227);
        return;
    }
    if (!PlayerDataSave::Save) return;
    // A reference into the profile, so the flip below changes the save data itself.
    bool& enabled = PlayerDataSave::Save->EnableAutoShoot;
    enabled = !enabled;
    if (enabled) {
        ErrorMsg::ShowNormalMsg(91225, "");
        if (w && w->weaponDataNow) Global::PlaySFX(w->weaponDataNow->m_SwitchSfx, true, false, 1);
    } else {
        ErrorMsg::ShowNormalMsg(91226, "");
    }
    // Saved at once: a switch the next save would carry is lost when the game quits first.
    DataManager::SaveData();
    // Shows the combined state and not the bare switch, as IsAutoShootActive also asks for the
    // idle state and the map. The countdown is not restarted here and goes on from where it stood.
    SetInfo();
}

// Shared gate of both animations, which limits them to the current, visible icon in the idle state
// once the auto-shoot map is reached.
bool AutoShootIcon::CanAnimate() const {
    if (Active != this || !gameObject()->activeInHierarchy()) return false;
    return BattleManager::NowState == BattleManager::State::Idle && ReachedAutoShootMap();
}

void AutoShootIcon::ShowIcon() {
    // An open menu group blocks only the showing; HideIcon has no such test, so the icon can still
    // leave while the menu is up.
    if (UIManager* ui = UIManager::Active; ui && ui->UIGroupObj && ui->UIGroupObj->activeSelf()) return;
    if (!CanAnimate()) return;
    if (auto* animator = gameObject()->GetComponent<engine::Animator>()) animator->SetTrigger("Show");
}

void AutoShootIcon::HideIcon() {
    if (!CanAnimate()) return;
    if (auto* animator = gameObject()->GetComponent<engine::Animator>()) animator->SetTrigger("Hide");
}
