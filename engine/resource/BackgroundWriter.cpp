/*
 * Runs submitted jobs on one thread, started on demand, with a single slot for the job that waits.
 * Submit fills the slot and wakes Run, which empties it, runs the job with the mutex released and
 * then signals idle for Flush and Drop. The mutex guards the slot, the flags and the count, so a
 * new job can be handed over while another runs.
 */
#include "engine/resource/BackgroundWriter.h"

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct State {
    std::mutex mutex;
    std::condition_variable wake;  // the thread: a job waits, or stop
    std::condition_variable idle;  // Flush and Drop: the running job ended
    BackgroundWriter::Job waiting;
    bool running = false;
    bool stop = false;
    uint64_t ran = 0;  // jobs run to their end since the last reset
    std::thread thread;

    ~State() { Stop(); }

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return waiting || stop; });
            if (!waiting) return;  // stop, with everything handed over written
            BackgroundWriter::Job job = std::move(waiting);
            // A moved-from std::function has no guaranteed state, and the wait above tests this
            // one, so it is cleared explicitly.
            waiting = nullptr;
            running = true;
            lock.unlock();
            try {
                job();
            } catch (const std::exception& e) {
                Log::Error(std::string("BackgroundWriter: a write failed: ") + e.what());
            } catch (...) {
                Log::Error("BackgroundWriter: a write failed");
            }
            job = nullptr;  // its captures go on this thread, outside the lock
            lock.lock();
            running = false;
            // A job that threw counts as well.
            ++ran;
            idle.notify_all();
        }
    }

    void Stop() {
        {
            std::lock_guard lock(mutex);
            if (!thread.joinable()) return;
            stop = true;
        }
        wake.notify_one();
        // Joined with the mutex released, because Run needs it to finish.
        thread.join();
        std::lock_guard lock(mutex);
        thread = std::thread();
        stop = false;
    }
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void BackgroundWriter::Submit(Job job) {
    if (!job) return;
    State& s = state();
    Job replaced;  // freed outside the lock
    {
        std::lock_guard lock(s.mutex);
        // If B and then C are submitted while A runs, C replaces B, and only A and C run.
        replaced = std::move(s.waiting);
        s.waiting = std::move(job);
        if (!s.thread.joinable()) s.thread = std::thread([&s] { s.Run(); });
    }
    s.wake.notify_one();
}

void BackgroundWriter::Flush() {
    State& s = state();
    std::unique_lock lock(s.mutex);
    if (s.thread.get_id() == std::this_thread::get_id()) return;  // a job cannot wait for itself
    s.idle.wait(lock, [&s] { return !s.waiting && !s.running; });
}

void BackgroundWriter::Drop() {
    State& s = state();
    Job dropped;
    std::unique_lock lock(s.mutex);
    // dropped is declared before the lock, so its captures are freed after the mutex is released.
    dropped = std::move(s.waiting);
    s.waiting = nullptr;
    if (s.thread.get_id() == std::this_thread::get_id()) return;
    s.idle.wait(lock, [&s] { return !s.running; });
}

unsigned long long BackgroundWriter::JobsRun() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.ran;
}

void BackgroundWriter::ResetStatics() {
    State& s = state();
    // Stop comes first because a job still waiting runs during it and raises ran.
    s.Stop();
    std::lock_guard lock(s.mutex);
    s.ran = 0;
}

}  // namespace engine
