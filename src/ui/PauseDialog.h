#pragma once
#include "engine/core/Behaviour.h"

// A dialog that pauses the whole game while it is open. Open dialogs are counted, so closing one
// never sets the world running under another that is still open.
class PauseDialog : public engine::Behaviour {
public:
    static int OpenCount() { return openCount_; }
    static void ResetStatics() { openCount_ = 0; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    inline static int openCount_ = 0;
};
