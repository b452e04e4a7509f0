#include "ui/ExitBattleUI.h"

#include "data/Global.h"
#include "engine/core/Object.h"

void ExitBattleUI::ClickOk() {
    if (HideAutoWeapon) HideAutoWeapon();
    if (Lose) Lose(1);  // 1: lost by the road blocks or by leaving
    gameObject()->SetActive(false);
    Global::PlaySFX("Click", false, false, 1);
}

void ExitBattleUI::Close() {
    gameObject()->SetActive(false);
    Global::PlaySFX("UIClose", false, false, 1);
}
