#include "battle/ChangeStageAnimation_Under.h"

void ChangeStageAnimation_Under::BlackOverDoSth() {
    ChangeStageAnimation::BlackOverDoSth();
    // No main-menu buttons exist to check for unlocks.
}
