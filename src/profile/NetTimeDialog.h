#pragma once
#include "engine/core/Behaviour.h"

// The wait and no-network dialog as the network clock drives it. The clock lives with the profile;
// the dialog is a screen, so the clock knows it only by this face.
class NetTimeDialog : public engine::Behaviour {
public:
    virtual void ShowWaitAnimation() = 0;
    virtual void ShowUI() = 0;
    virtual bool IsFrameShowing() const = 0;
};
