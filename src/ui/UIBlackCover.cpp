/*
 * Drives the black cover's animator and the BlackFlag the start-up waits on: NeedBlack clears it,
 * and BlackReady sets it again after moving the intro on.
 */
#include "ui/UIBlackCover.h"

#include "engine/core/Object.h"
#include "hero/HeroActionManager.h"
#include "screens/NewPlayerAnimationMain.h"

void UIBlackCover::Start() {
    Active = this;
    if (!animator) animator = gameObject()->GetComponent<engine::Animator>();
}

void UIBlackCover::ShowCover() {
    if (animator) animator->SetTrigger("Show");
}

void UIBlackCover::HideCover() {
    if (animator) animator->SetTrigger("Hide");
    StartCoroutine(DelayResetHeroPos());
}

void UIBlackCover::BlackReady() {
    // Without an active intro BlackFlag stays as it is.
    if (!NewPlayerAnimationMain::Active) return;
    NewPlayerAnimationMain::Active->GotoNextStep();
    BlackFlag = true;
}

void UIBlackCover::NeedBlack() {
    BlackFlag = false;
}

void UIBlackCover::UIBlackCover_SetActive(bool b) {
    if (Active) Active->gameObject()->SetActive(b);
}

engine::Routine UIBlackCover::DelayResetHeroPos() {
    // Two frame ends pass first, so the hero is not moved within the call that starts the hide.
    co_await engine::WaitForEndOfFrame{};
    co_await engine::WaitForEndOfFrame{};
    if (HeroActionManager::Active) HeroActionManager::Active->ResetPosition();
}
