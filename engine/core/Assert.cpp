/*
 * Reports a failed assertion on stderr and aborts, flushing first because abort need not flush
 * streams.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

void AssertionFailed(const char* cond, const char* msg, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: assertion `%s` failed: %s\n", file, line, cond, msg);
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine
