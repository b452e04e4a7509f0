/*
 * Declares the coroutine type for timed routines, the things such a routine can wait for, and the
 * scheduler that resumes it. Calling a coroutine function only builds a suspended frame; the
 * Routine owns that frame until Release hands it on, and from then on a RoutineHandle watches the
 * started routine through a weak pointer. Each co_await goes through the promise and ends in an
 * await_suspend that is given the frame's handle. The scheduler separates its work into three
 * phases: frame, fixed step and end of frame.
 */
#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

class Behaviour;

// Something a routine can wait for (scene loads, web requests...).
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool isDone() const = 0;
    virtual float progress() const { return isDone() ? 1.f : 0.f; }
};

// What the scheduler keeps of one started routine (engine/routine/detail/RoutineState.h).
struct RoutineState;

class Routine;

// Handle to a started routine, for StopCoroutine; empty when the start was refused.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const;
    // Tests only that the state object still exists. A finished routine whose state is still held
    // somewhere also gives true.
    explicit operator bool() const { return !state_.expired(); }

private:
    friend class RoutineScheduler;
    std::weak_ptr<RoutineState> state_;
};

// A timed routine: a C++20 coroutine the world resumes on the main thread.
class Routine {
public:
    struct promise_type {
        // Not owned, and null until the frame has been tied to its state.
        RoutineState* state = nullptr;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        // The body does not run until the first resume, so a routine can be built and then dropped
        // without any of it having run.
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Keeps the frame alive after the body ends, so its handle can still be asked whether it
        // is done. In return, somebody must destroy the frame explicitly.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Once a promise has any await_transform, every co_await in the body must match one. This
        // one lets the plain wait structs and nested routines through unchanged.
        template <class A>
        A&& await_transform(A&& awaitable) {
            return std::forward<A>(awaitable);
        }
        // Shares ownership of the operation, so it outlives the wait even if the caller keeps no
        // pointer to it.
        struct AsyncAwaiter {
            std::shared_ptr<AsyncOperation> op;
            // A null operation counts as finished: awaiting the nullptr that LoadSceneAsync
            // returns for an unregistered scene simply continues.
            bool await_ready() const { return !op || op->isDone(); }
            void await_suspend(std::coroutine_handle<promise_type> h);
            void await_resume() const {}
        };
        AsyncAwaiter await_transform(std::shared_ptr<AsyncOperation> op) { return {std::move(op)}; }
        // Takes pointers to derived operations, such as shared_ptr<SceneLoadOperation>. Without it
        // the pass-through overload would win, and a shared_ptr has no await functions, so the
        // co_await would not compile.
        template <class Op>
        requires std::is_base_of_v<AsyncOperation, Op> AsyncAwaiter await_transform(std::shared_ptr<Op> op) {
            return {std::static_pointer_cast<AsyncOperation>(std::move(op))};
        }
    };
    using FrameHandle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(FrameHandle h) : frame_(h) {}
    // Emptying the source leaves exactly one Routine to destroy the frame.
    Routine(Routine&& o) noexcept : frame_(o.frame_) { o.frame_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        // Without this test a self-move would destroy the frame and lose the routine.
        if (this != &o) {
            if (frame_) frame_.destroy();
            frame_ = o.frame_;
            o.frame_ = nullptr;
        }
        return *this;
    }
    ~Routine() {
        if (frame_) frame_.destroy();  // never started
    }
    // Gives up ownership: the destructor then does nothing, and the caller must see that the frame
    // is destroyed.
    FrameHandle Release() {
        FrameHandle h = frame_;
        frame_ = nullptr;
        return h;
    }

    // `co_await Other()` starts the nested routine under the same owner and waits for its end.
    struct NestedAwaiter;
    // Callable only on a temporary or a moved Routine, because the awaiter takes the frame over.
    NestedAwaiter operator co_await() &&;

private:
    FrameHandle frame_;
};

// Lives in the waiting parent's frame. It always suspends first, since the child can only be
// started once the parent's handle is known; when await_suspend returns false the parent goes on
// at once.
struct Routine::NestedAwaiter {
    Routine routine;
    std::shared_ptr<RoutineState> child;
    bool await_ready() const { return false; }
    bool await_suspend(std::coroutine_handle<promise_type> h);
    void await_resume() const {}
};

inline Routine::NestedAwaiter Routine::operator co_await() && {
    return NestedAwaiter{std::move(*this), nullptr};
}

// Awaitables.
struct WaitForSeconds {  // scaled time
    float seconds;
    // Never ready, so even a wait of zero seconds suspends.
    bool await_ready() const { return false; }
    void await_suspend(Routine::FrameHandle h) const;
    void await_resume() const {}
};
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const { return false; }
    void await_suspend(Routine::FrameHandle h) const;
    void await_resume() const {}
};
struct NextFrame {
    bool await_ready() const { return false; }
    void await_suspend(Routine::FrameHandle h) const;
    void await_resume() const {}
};
struct WaitForEndOfFrame {
    bool await_ready() const { return false; }
    void await_suspend(Routine::FrameHandle h) const;
    void await_resume() const {}
};
struct WaitForFixedUpdate {
    bool await_ready() const { return false; }
    void await_suspend(Routine::FrameHandle h) const;
    void await_resume() const {}
};
struct WaitUntil {
    std::function<bool()> predicate;
    // Asked once before suspending: if it is already true the routine goes on in the same resume.
    // The function must not be empty, as calling an empty std::function throws.
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::FrameHandle h);
    void await_resume() const {}
};
struct WaitWhile {
    std::function<bool()> predicate;
    // The reverse of WaitUntil: continues without suspending when the predicate is already false.
    bool await_ready() const { return !predicate(); }
    void await_suspend(Routine::FrameHandle h);
    void await_resume() const {}
};

// Runs every routine of a world in start order, at the points of the frame that World::Tick gives.
class RoutineScheduler {
public:
    ~RoutineScheduler();
    RoutineHandle Start(Behaviour* owner, Routine routine);
    void Stop(const RoutineHandle& routine);
    void StopAll(const Behaviour* owner);
    void ResumeFrame();
    void ResumeFixed();
    void ResumeEndOfFrame();
    size_t runningCount() const;

    // Used by the nested awaiter.
    std::shared_ptr<RoutineState> StartNested(const RoutineState& parent, Routine routine);

private:
    enum class Phase { Frame, Fixed, EndOfFrame };
    std::shared_ptr<RoutineState> Launch(Behaviour* owner, Routine routine);
    void Resume(const std::shared_ptr<RoutineState>& s);
    void Finish(RoutineState& s);
    bool Ready(const RoutineState& s, Phase phase) const;
    void RunPhase(Phase phase);
    void Compact();

    std::vector<std::shared_ptr<RoutineState>> list_;
    int depth_ = 0;
};

}  // namespace engine
