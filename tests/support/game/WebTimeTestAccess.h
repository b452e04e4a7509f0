#pragma once
#include "profile/WebTime.h"

// Forgets the run time and the network-time answer in the middle of a test, as a restart of the
// game would, while the component stays; sets the time a request may take.
struct WebTimeTestAccess {
    static void ForgetRunTime() { WebTime::ForgetRunTime(); }
    // A local server on a busy machine may take longer than the services' 2 s to answer.
    static void SetRequestTimeout(WebTime& web, float seconds) { web.requestTimeout_ = seconds; }
};
