#pragma once
#include "profile/WebTime.h"

// Forgets the run time and the network-time answer in the middle of a test, as a restart of the
// game would, while the component stays.
struct WebTimeTestAccess {
    static void ForgetRunTime() { WebTime::ForgetRunTime(); }
};
