/*
 * Fills in the tip text once at start; a click only fires the trigger.
 */
#include "ui/TipsPop.h"

#include "data/Global.h"

void TipsPop::Start() {
    if (TipsText) TipsText->text = Global::GetString(TipsID);
}

void TipsPop::Click() {
    if (TipsPopAnimator) TipsPopAnimator->SetTrigger("Show");
}
