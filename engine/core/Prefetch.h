#pragma once

namespace engine {

// Asks for the first two cache lines at `p` ahead of their use: walks over objects scattered in
// memory ask for those a few places ahead while they work on this one. The fields such a walk
// reads lie past the names and handles at the start of an object or component. A hint only: never
// a read, so any address will do.
inline void PrefetchTwoLines(const void* p) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(p);
    __builtin_prefetch(static_cast<const char*>(p) + 64);
#else
    (void)p;
#endif
}

}  // namespace engine
