/*
 * Runs coroutines that wait on time, frames, conditions or other routines. An awaiter records what
 * it waits for in the RoutineState of its frame, and the scheduler's phase passes test that state
 * and resume the frame once it is ready. Launch takes over a frame and runs it at once up to its
 * first wait, while Finish destroys it and lowers the owner's count. Ended entries stay in the
 * list until Compact runs with no resume in progress, so a pass can index the list while routines
 * start or stop others.
 */
#include "engine/routine/Routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/routine/detail/RoutineState.h"

namespace engine {

// The handle does not keep the state alive; once the scheduler has dropped it, lock gives null and
// the answer is false.
bool RoutineHandle::IsRunning() const {
    auto s = state_.lock();
    return s && !s->done && !s->stopped;
}

// Rethrows the current exception to learn its type. It goes no further than the log, so one
// failing routine does not break the pass that resumed it.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine ended by an unknown exception");
    }
}

void Routine::promise_type::AsyncAwaiter::await_suspend(std::coroutine_handle<promise_type> h) {
    h.promise().state->wait = WaitKind::Async;
    h.promise().state->async = op;
}

// Returning false continues the parent without suspending it. StartNested already runs the child
// up to its first wait, so a child that never waits costs the parent no frame.
bool Routine::NestedAwaiter::await_suspend(std::coroutine_handle<promise_type> h) {
    RoutineState* parent = h.promise().state;
    World* world = World::Current();
    if (!world || !parent) return false;
    child = world->routines().StartNested(*parent, std::move(routine));
    if (!child || child->done || child->stopped) return false;  // finished at once: go on
    parent->wait = WaitKind::Nested;
    parent->child = child;
    return true;
}

// Stores a deadline: 1.5 seconds asked for at time 10 gives 11.5, and the first frame pass at or
// after that resumes it. Because of waitFrame, even 0 seconds waits for a later frame.
void WaitForSeconds::await_suspend(Routine::FrameHandle h) const {
    RoutineState* s = h.promise().state;
    s->wait = WaitKind::Seconds;
    s->until = Time::timeAsDouble() + seconds;
    s->waitFrame = Time::frameCount();
}

void WaitForSecondsRealtime::await_suspend(Routine::FrameHandle h) const {
    RoutineState* s = h.promise().state;
    s->wait = WaitKind::SecondsRealtime;
    s->until = Time::realtimeSinceStartupAsDouble() + seconds;
    s->waitFrame = Time::frameCount();
}

void NextFrame::await_suspend(Routine::FrameHandle h) const {
    RoutineState* s = h.promise().state;
    s->wait = WaitKind::NextFrame;
    s->waitFrame = Time::frameCount();
}

void WaitForEndOfFrame::await_suspend(Routine::FrameHandle h) const {
    RoutineState* s = h.promise().state;
    s->wait = WaitKind::EndOfFrame;
    s->waitFrame = Time::frameCount();
}

void WaitForFixedUpdate::await_suspend(Routine::FrameHandle h) const {
    RoutineState* s = h.promise().state;
    s->wait = WaitKind::FixedUpdate;
    s->waitFrame = Time::frameCount();
}

void WaitUntil::await_suspend(Routine::FrameHandle h) {
    RoutineState* s = h.promise().state;
    s->wait = WaitKind::Until;
    s->predicate = predicate;
    s->waitFrame = Time::frameCount();
}

// Stored as the negated condition, so Ready handles it as an Until wait.
void WaitWhile::await_suspend(Routine::FrameHandle h) {
    RoutineState* s = h.promise().state;
    s->wait = WaitKind::Until;
    s->predicate = [p = predicate] { return !p(); };
    s->waitFrame = Time::frameCount();
}

// Destroying a suspended frame runs the destructors of the coroutine's locals. Owners' counts are
// not touched here.
RoutineScheduler::~RoutineScheduler() {
    for (auto& s : list_)
        if (s->frame) {
            s->frame.destroy();
            s->frame = nullptr;
        }
}

std::shared_ptr<RoutineState> RoutineScheduler::Launch(Behaviour* owner, Routine routine) {
    Routine::FrameHandle frame = routine.Release();
    if (!frame) return nullptr;
    auto s = std::make_shared<RoutineState>();
    s->frame = frame;
    // The promise holds a plain pointer, so the state has to outlive the frame; Finish destroys
    // the frame while the state is still held.
    frame.promise().state = s.get();
    if (owner) {
        s->owner = owner;
        s->hasOwner = true;
        ++owner->liveRoutines_;
    }
    // Listed before its first run, so routines it starts during that run come after it.
    list_.push_back(s);
    Resume(s);
    return s;
}

// A routine without an owner skips the activity check. One that finishes during Launch still gives
// a handle, whose IsRunning is false.
RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    if (owner && (!owner->gameObject() || !owner->gameObject()->activeInHierarchy())) {
        Log::Warning("A routine could not start because its object is inactive");
        return {};
    }
    return RoutineHandle(Launch(owner, std::move(routine)));
}

// The child takes the parent's owner, so StopAll on that owner reaches it too.
std::shared_ptr<RoutineState> RoutineScheduler::StartNested(const RoutineState& parent, Routine routine) {
    return Launch(parent.hasOwner ? parent.owner.Get() : nullptr, std::move(routine));
}

// Clearing frame and hasOwner makes a second call harmless: the frame is destroyed once and the
// owner's count drops once.
void RoutineScheduler::Finish(RoutineState& s) {
    if (s.frame) {
        s.frame.destroy();
        s.frame = nullptr;
    }
    s.predicate = nullptr;
    s.child.reset();
    s.async.reset();
    if (s.hasOwner) {
        if (Behaviour* b = s.owner.Get(); b && b->liveRoutines_ > 0) --b->liveRoutines_;
        s.hasOwner = false;
    }
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& s) {
    // Cleared before resuming, because the next awaiter writes its own wait during resume.
    s->wait = WaitKind::None;
    s->running = true;
    ++depth_;
    s->frame.resume();
    --depth_;
    s->running = false;
    // A routine stopped during its own run has suspended by now, so its frame can be destroyed.
    if (s->stopped || s->frame.done()) {
        s->done = s->done || s->frame.done();
        Finish(*s);
    }
}

void RoutineScheduler::Stop(const RoutineHandle& routine) {
    auto s = routine.state_.lock();
    if (!s || s->done || s->stopped) return;
    s->stopped = true;
    if (!s->running) Finish(*s);  // a routine that stops itself is freed when it suspends
}

// The live count avoids a list search for owners with nothing running. Entries are only marked
// here, not erased.
void RoutineScheduler::StopAll(const Behaviour* owner) {
    if (!owner || owner->liveRoutines_ == 0) return;
    for (auto& s : list_) {
        if (s->done || s->stopped || !s->hasOwner || s->owner.Get() != owner) continue;
        s->stopped = true;
        if (!s->running) Finish(*s);
    }
}

bool RoutineScheduler::Ready(const RoutineState& s, Phase phase) const {
    switch (s.wait) {
        case WaitKind::FixedUpdate:
            return phase == Phase::Fixed;
        case WaitKind::EndOfFrame:
            return phase == Phase::EndOfFrame;
        case WaitKind::None:
            return false;
        default:
            break;
    }
    // A wait begun in frame 10 is first tested in frame 11, so a condition that already holds
    // cannot resume its routine twice in one frame.
    if (phase != Phase::Frame || s.waitFrame >= Time::frameCount()) return false;
    switch (s.wait) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Seconds:
            return Time::timeAsDouble() >= s.until;
        case WaitKind::SecondsRealtime:
            return Time::realtimeSinceStartupAsDouble() >= s.until;
        case WaitKind::Until:
            return s.predicate && s.predicate();
        case WaitKind::Nested:
            return !s.child || s.child->done || s.child->stopped;
        case WaitKind::Async:
            return !s.async || s.async->isDone();
        default:
            return false;
    }
}

void RoutineScheduler::RunPhase(Phase phase) {
    // The count is fixed up front, so routines started during this pass are first looked at in a
    // later one.
    const size_t n = list_.size();
    for (size_t i = 0; i < n; ++i) {
        // A copy of the pointer, because a resumed routine may start another and make list_
        // reallocate.
        std::shared_ptr<RoutineState> s = list_[i];
        if (s->done || s->stopped || s->running) continue;
        if (s->hasOwner && !s->owner) {  // owner freed without a stop: end quietly
            s->stopped = true;
            Finish(*s);
            continue;
        }
        if (Ready(*s, phase)) Resume(s);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    // A resume is still on the stack, perhaps called from a pass; erasing now would shift the
    // entries that pass is indexing.
    if (depth_ > 0) return;
    std::erase_if(list_, [](const std::shared_ptr<RoutineState>& s) { return s->done || s->stopped; });
}

void RoutineScheduler::ResumeFrame() {
    RunPhase(Phase::Frame);
}
void RoutineScheduler::ResumeFixed() {
    RunPhase(Phase::Fixed);
}
void RoutineScheduler::ResumeEndOfFrame() {
    RunPhase(Phase::EndOfFrame);
}

// Ended entries may still be listed, so they are filtered out. Nested routines count separately
// from their parents.
size_t RoutineScheduler::runningCount() const {
    return size_t(std::count_if(list_.begin(), list_.end(), [](const std::shared_ptr<RoutineState>& s) {
        return !s->done && !s->stopped;
    }));
}

}  // namespace engine
