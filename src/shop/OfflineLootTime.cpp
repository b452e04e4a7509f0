/*
 * Keeps the current icon reachable through Active and plays its show and hide animations while
 * bonus time is left. An open menu group holds back only the showing.
 */
#include "shop/OfflineLootTime.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "ui/UIManager.h"

void OfflineLootTime::Awake() {
    Active = this;
}

void OfflineLootTime::OnDestroy() {
    // Another instance may have taken Active since, and its entry must stay.
    if (Active == this) Active = nullptr;
}

void OfflineLootTime::ShowIcon() {
    if (!IsOfflineLootTime()) return;
    if (UIManager* ui = UIManager::Active; ui && ui->UIGroupObj && ui->UIGroupObj->activeSelf()) return;
    if (auto* animator = gameObject()->GetComponent<engine::Animator>()) animator->SetTrigger("Show");
}

void OfflineLootTime::HideIcon() {
    if (!IsOfflineLootTime()) return;
    if (auto* animator = gameObject()->GetComponent<engine::Animator>()) animator->SetTrigger("Hide");
}
