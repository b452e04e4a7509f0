#include "battle/ChangeStageAnimation_Under.h"

void ChangeStageAnimation_Under::BlackOverDoSth() {
    ChangeStageAnimation::BlackOverDoSth();
    // The main-menu buttons' unlock check comes with the main screen.
}
