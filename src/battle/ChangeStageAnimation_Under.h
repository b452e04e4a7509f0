#pragma once
#include "battle/ChangeStageAnimation.h"

// The fade after a stage clear and an idle-map win; it also re-checks the main-menu buttons.
class ChangeStageAnimation_Under : public ChangeStageAnimation {
protected:
    void BlackOverDoSth() override;
};
