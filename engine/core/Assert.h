#pragma once

// ENGINE_ASSERT(cond, "what went wrong"): a programmer's mistake (a dead handle dereferenced, a
// frame step called out of order, an index past the end of one of our own arrays). Debug builds,
// the test build among them, print the message and the place and stop at once; release builds
// (NDEBUG) compile it away without evaluating `cond`. Run-time failures are answers, not asserts.
#ifdef NDEBUG
#define ENGINE_ASSERT(cond, msg) ((void)0)
#else
#define ENGINE_ASSERT(cond, msg) \
    ((cond) ? (void)0 : ::engine::AssertionFailed(#cond, (msg), __FILE__, __LINE__))
#endif

namespace engine {

// Writes "file:line: assertion `cond` failed: msg" to stderr and aborts.
[[noreturn]] void AssertionFailed(const char* cond, const char* msg, const char* file, int line);

}  // namespace engine
