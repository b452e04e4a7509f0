/*
 * Turns one reload progress value into the fills of a row of bullets. ShowReloadUI(true) opens the
 * indicator and empties them, UpdatePercent then spreads the progress over them, and
 * TryToHideReloadUI fills what is left and closes it. The animator's flag decides whether it
 * counts as hidden.
 */
#include "ui/ReloadingAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/resource/TypeRegistry.h"
#include "ui/BattleAmmoInfo.h"
#include "ui/ReloadBullet.h"

REGISTER_COMPONENT(ReloadingAnimation, FIELD(reloadBullets));

void ReloadingAnimation::Start() {
    Active = this;
    animator = gameObject()->GetComponent<engine::Animator>();
    if (engine::Animator* a = animator.Get()) hide_ = a->GetBool("Hide");
}

void ReloadingAnimation::OnDestroy() {
    if (Active == this) Active = nullptr;
}

void ReloadingAnimation::Update() {
    if (BattleAmmoInfo* bubble = BattleAmmoInfo::Active) bubble->SetPos();
}

bool ReloadingAnimation::IsHidden() const {
    const engine::Animator* a = animator.Get();
    return a ? a->GetBool("Hide") : hide_;
}

void ReloadingAnimation::SetHide(bool on) {
    hide_ = on;
    if (engine::Animator* a = animator.Get()) a->SetBool("Hide", on);
}

void ReloadingAnimation::ShowReloadUI(bool b) {
    if (!b) {
        SetHide(true);
        return;
    }
    if (engine::Animator* a = animator.Get()) a->SetTrigger("Show");
    SetHide(false);
    if (BattleAmmoInfo* bubble = BattleAmmoInfo::Active) bubble->ShowAmmoInfo(false);
    // UpdatePercent leaves later bullets alone, so old fills must be cleared here.
    for (const auto& h : reloadBullets)
        if (ReloadBullet* bullet = h.Get()) bullet->ResetRealoadBullet();
}

void ReloadingAnimation::UpdatePercent(float k) {
    // NaN would fail every comparison below and fill all the bullets, so it counts as 0.
    k = std::isnan(k) ? 0.f : std::clamp(k, 0.f, 1.f);
    // At k = 0.3 bullets 0 and 1 are full and bullet 2 gets (0.3 - 0.25) / 0.125 = 0.4.
    for (size_t i = 0; i < reloadBullets.size(); ++i) {
        ReloadBullet* bullet = reloadBullets[i].Get();
        if (k <= float(i + 1) * BulletShare) {
            // The bullet being filled; the ones after it keep what they show.
            if (bullet) bullet->SetPercent((k - float(i) * BulletShare) / BulletShare);
            return;
        }
        if (bullet) bullet->SetPercent(1);
    }
}

void ReloadingAnimation::TryToHideReloadUI() {
    if (IsHidden()) return;
    // Done before hiding, so a bullet still short of full gets its shake.
    UpdatePercent(1);
    ShowReloadUI(false);
}
