#include "battle/ChangeStageAnimation_Under.h"

#include "ui/MainUIButtonControl.h"

void ChangeStageAnimation_Under::BlackOverDoSth() {
    ChangeStageAnimation::BlackOverDoSth();
    // The idle map may have moved on: the tab bar looks for newly opened tabs again.
    if (MainUIButtonControl::Active) MainUIButtonControl::Active->CheckButtonOpen();
}
