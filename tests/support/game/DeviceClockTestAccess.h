#pragma once
#include "profile/DeviceClock.h"

// Puts a test's own device clock in the system's place (null restores the system's); the process
// reset restores it.
struct DeviceClockTestAccess {
    static void Set(const DeviceClock* clock) { DeviceClock::Install(clock); }
};
