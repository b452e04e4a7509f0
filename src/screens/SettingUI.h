#pragma once
#include "engine/core/Behaviour.h"

// The settings screen's build-variant switch. There is no screen object.
class SettingUI : public engine::Behaviour {
public:
    // Build variant: nothing sets it, so it stays 0; 1 shortens the free chest-ad window to 30 s.
    inline static int ShowState = 0;
    static void ResetStatics() { ShowState = 0; }
};
