/*
 * Holds the record that ties one started coroutine frame to its owner and to what it waits for.
 * The scheduler shares it, while a RoutineHandle only watches it.
 */
#pragma once
// Private to engine/routine: what the scheduler keeps of one started routine.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

namespace engine {

enum class WaitKind {
    None,
    NextFrame,
    Seconds,
    SecondsRealtime,
    EndOfFrame,
    FixedUpdate,
    Until,
    Nested,
    Async
};

struct RoutineState {
    // Type-erased: it can resume or destroy the frame but not reach its promise.
    std::coroutine_handle<> frame;
    Handle<Behaviour> owner;
    bool hasOwner = false;
    WaitKind wait = WaitKind::None;
    double until = 0;
    int64_t waitFrame = 0;
    std::function<bool()> predicate;
    std::shared_ptr<RoutineState> child;
    std::shared_ptr<AsyncOperation> async;
    bool done = false;
    bool stopped = false;
    bool running = false;
};

}  // namespace engine
