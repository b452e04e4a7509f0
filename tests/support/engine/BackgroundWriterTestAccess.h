#pragma once
#include "engine/resource/BackgroundWriter.h"

namespace engine {

// Lets a test wait until every write handed over has ended (never a timed wait) and count the
// jobs that ran, so a replaced snapshot shows as one job fewer.
struct BackgroundWriterTestAccess {
    static void WaitIdle() { BackgroundWriter::Flush(); }
    static unsigned long long JobsRun() { return BackgroundWriter::JobsRun(); }
};

}  // namespace engine
