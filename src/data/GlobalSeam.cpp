/*
 * Each function tests its hook pointer on every call, so a hook set later takes effect at once;
 * until then the fallback answers.
 */
#include "data/GlobalSeam.h"

#include <chrono>

#include "engine/platform/Application.h"

uint32_t GlobalSeam::TickCountMs() {
    return DeviceTickCountMs ? DeviceTickCountMs() : engine::Application::TickCountMs();
}

int64_t GlobalSeam::UtcNowSeconds() {
    if (DeviceUtcNowSeconds) return DeviceUtcNowSeconds();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

int GlobalSeam::ShowState() {
    return SettingShowState ? SettingShowState() : 0;
}
