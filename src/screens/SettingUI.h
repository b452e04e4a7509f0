#pragma once
#include "engine/core/Behaviour.h"

// The settings screen. Only its build-variant switch exists so far; the screen itself comes with
// the settings issue.
class SettingUI : public engine::Behaviour {
public:
    // Build variant: nothing sets it, so it stays 0; 1 shortens the free chest-ad window to 30 s.
    inline static int ShowState = 0;
};
