/*
 * Switches the marker's particle emitters and icon animator together, and asks the UI for the
 * power-up dialog while the hero is level with the marker. Update checks positions only while the
 * static NeedCheckPos is set; enabling the marker and the end of a hide both clear it.
 */
#include "battle/PowerUpIconEffect.h"

#include <cmath>
#include <functional>

#include "battle/BattleManager.h"
#include "data/SettingLog.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/resource/TypeRegistry.h"
#include "hero/HeroController.h"
#include "ui/UIManager.h"

REGISTER_COMPONENT(PowerUpIconEffect, FIELD(CircleEffect), FIELD(IconObj));

bool PowerUpIconEffect::HeroLevelWith(float heroX, float markerX) {
    return std::fabs(heroX - markerX) <= kOpenDistance;
}

void PowerUpIconEffect::OnEnable() {
    // The emitter handles outlive a hide, so a second enabling must not walk the tree again and
    // append each one twice.
    if (!collected_) {
        collected_ = true;
        // The lambda calls itself for the children, which needs a named std::function captured by
        // reference.
        std::function<void(engine::Object&)> collect = [&](engine::Object& o) {
            if (auto* p = o.GetComponent<engine::ParticleEmitter>()) particleSystems.emplace_back(p);
            for (const auto& child : o.children()) collect(*child);
        };
        if (engine::Object* circle = CircleEffect.Get()) collect(*circle);
    }
    SetEmission(true);
    IconTrigger("Show");
    HideFlag = false;
    NeedCheckPos = false;
}

void PowerUpIconEffect::SetEmission(bool on) {
    for (const auto& p : particleSystems)
        if (engine::ParticleEmitter* e = p.Get()) e->emitting = on;
}

void PowerUpIconEffect::IconTrigger(const char* trigger) {
    engine::Object* icon = IconObj.Get();
    auto* animator = icon ? icon->GetComponent<engine::Animator>() : nullptr;
    if (animator) {
        animator->SetTrigger(trigger);
        return;
    }
    if (!reported_)
        SettingLog::LogError("PowerUpIconEffect on '" + gameObject()->name() + "': no animator on its icon");
    reported_ = true;
}

void PowerUpIconEffect::Update() {
    if (HideFlag || !NeedCheckPos) return;
    const BattleManager* bm = BattleManager::Active;
    UIManager* ui = UIManager::Active;
    const HeroController* hero = HeroController::Active;
    if (!bm || !bm->PowerUpFlag() || !ui || !hero) return;
    // An open dialog ends the check here, so standing by the marker does not reopen it each frame.
    if (engine::Object* dialog = ui->WeaponPowerUpUIObj.Get(); !dialog || dialog->activeSelf()) return;
    if (HeroLevelWith(hero->transform()->position().x, transform()->position().x))
        ui->OpenWeaponPowerUpUIObj(true);
}

void PowerUpIconEffect::Hide() {
    if (HideFlag) return;
    if (!gameObject()->activeInHierarchy()) {  // nothing shows: no fade to wait for
        gameObject()->SetActive(false);
        return;
    }
    SetEmission(false);
    IconTrigger("Hide");
    // Set before the wait: a second Hide returns early and Update no longer opens the dialog
    // during the fade.
    HideFlag = true;
    StartCoroutine(DelayHide());
}

engine::Routine PowerUpIconEffect::DelayHide() {
    co_await engine::WaitForSeconds{kHideTime};
    NeedCheckPos = false;
    gameObject()->SetActive(false);
}
