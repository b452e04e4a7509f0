#pragma once
#include <cstdint>

// Where the table helpers (`Global`) read state owned above the model. The model includes no higher
// folder, so the higher side fills these at start-up (`InstallModelHooks`, `src/screens/ModelHooks.h`);
// unset, each reads as the default written beside it, so the tables build and test on their own.
struct GlobalSeam {
    // DeviceClock::Current().TickCountMs(); unset, the engine's boot tick counter.
    inline static uint32_t (*DeviceTickCountMs)() = nullptr;
    // DeviceClock::Current().UtcNowSeconds(); unset, the system clock.
    inline static int64_t (*DeviceUtcNowSeconds)() = nullptr;
    // SettingUI::ShowState; unset, 0.
    inline static int (*SettingShowState)() = nullptr;

    static uint32_t TickCountMs();
    static int64_t UtcNowSeconds();
    static int ShowState();
};
