#pragma once
#include <functional>

namespace engine {

// One thread that takes whole-file writes (enciphering, writing, syncing, renaming) off the frame.
// Jobs run one at a time in the order they were handed over. A job handed over while another
// still waits replaces it: each job writes a whole snapshot, so the newer one makes the older one
// pointless, and a file never goes back to an older snapshot. The frame never waits, except in
// Flush and Drop.
class BackgroundWriter {
public:
    using Job = std::function<void()>;

    // Hands job to the writer thread (started on first use). A job catches its own failures; one
    // that still throws is logged and the thread goes on.
    static void Submit(Job job);
    // Waits until no job waits and none runs: everything handed over is written (or has failed).
    static void Flush();
    // Forgets the job still waiting and waits for the one that runs: nothing more will be written.
    static void Drop();

    // Runs what is still handed over, then stops the thread; the next Submit starts a new one.
    static void ResetStatics();

private:
    friend struct BackgroundWriterTestAccess;
    // Jobs run to their end since the last reset (replaced ones never run).
    static unsigned long long JobsRun();
};

}  // namespace engine
