/*
 * Sets time scale 0 on each opening and 1, not the former value, when the last closes.
 */
#include "ui/PauseDialog.h"

#include "engine/core/Time.h"

void PauseDialog::OnEnable() {
    ++openCount_;
    engine::Time::setTimeScale(0);
}

void PauseDialog::OnDisable() {
    if (openCount_ > 0) --openCount_;
    if (openCount_ == 0) engine::Time::setTimeScale(1);
}
