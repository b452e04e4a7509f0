#pragma once
#include "engine/core/Behaviour.h"

// The anti-addiction gate of the start-up. The publisher's kit is not part of this build: a local
// answer gives the code of the setting "settings/AntiAddiction" (500, play, unless set).
// 500 lets the main scene load 0.1 s later, 9002 asks again, any other code keeps the game on the
// loader scene.
class PavAntiAddictionManager : public engine::Behaviour {
public:
    static constexpr int kMayPlay = 500;
    static constexpr int kAskAgain = 9002;
    static constexpr const char* SettingsPath = "settings/AntiAddiction";

    // The local answer: the setting, or 500 without one.
    static int LocalAnswer();
    void OnResult(int code);

protected:
    void OnEnable() override;

private:
    engine::Routine StartKit();
    engine::Routine DelayLoad();
};
