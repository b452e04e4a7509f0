/*
 * Checks in which order BackgroundWriter runs jobs on its own thread, where at most one job waits
 * behind the running one. Hold() parks the writer in a job that blocks on a latch, so a test can
 * submit more while the writer is known to be busy and then let it go through release. Jobs add
 * their names to ran under the mutex, and a test looks at the list after a call that waits for the
 * writer. Process state is reset around each test because the writer is static.
 */
#include "engine/resource/BackgroundWriter.h"

#include <gtest/gtest.h>

#include <latch>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "BackgroundWriterTestAccess.h"
#include "ProcessReset.h"
#include "engine/core/Log.h"

namespace {

using engine::BackgroundWriter;
using engine::BackgroundWriterTestAccess;

// Jobs that note their name when they run; `Hold` keeps the writer busy until released.
class BackgroundWriterTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::ResetProcessState(); }
    void TearDown() override { testsupport::ResetProcessState(); }

    BackgroundWriter::Job Note(std::string name) {
        // The name is copied into the job because it runs after Note has returned; this is only
        // borrowed, so the fixture must outlive the job.
        return [this, name] {
            std::lock_guard lock(mutex);
            ran.push_back(name);
        };
    }
    // Hands over a job that notes "held" and keeps the writer busy until `release` is counted
    // down; returns once that job runs. Once per test.
    void Hold() {
        BackgroundWriter::Submit([this] {
            Note("held")();
            started.count_down();
            release.wait();
        });
        // Without this wait the held job might still be queued, and the next Submit would replace
        // it.
        started.wait();
    }
    std::vector<std::string> Ran() {
        std::lock_guard lock(mutex);
        return ran;
    }

    std::mutex mutex;
    std::vector<std::string> ran;
    // A latch cannot be set again, and counting one below zero is undefined, which is why Hold()
    // works once per test.
    std::latch started{1};
    std::latch release{1};
};

TEST_F(BackgroundWriterTest, NewerJobReplacesTheWaitingOneAndNeverOvertakesTheRunningOne) {
    Hold();
    for (const char* name : {"first", "second", "third"}) BackgroundWriter::Submit(Note(name));
    release.count_down();
    BackgroundWriterTestAccess::WaitIdle();
    EXPECT_EQ(Ran(), (std::vector<std::string>{"held", "third"}));
    // Only held and third ran; first and second were each replaced while waiting.
    EXPECT_EQ(BackgroundWriterTestAccess::JobsRun(), 2u);

    // Idle again: the next job runs on its own.
    BackgroundWriter::Submit(Note("later"));
    BackgroundWriterTestAccess::WaitIdle();
    EXPECT_EQ(Ran().back(), "later");
    EXPECT_EQ(BackgroundWriterTestAccess::JobsRun(), 3u);
}

TEST_F(BackgroundWriterTest, FlushReturnsOnlyOnceTheLastJobHasEnded) {
    Hold();
    BackgroundWriter::Submit(Note("last"));
    // Released from another thread while this one waits in Flush.
    std::thread releaser([this] { release.count_down(); });
    BackgroundWriter::Flush();
    EXPECT_EQ(Ran(), (std::vector<std::string>{"held", "last"}));
    releaser.join();
}

TEST_F(BackgroundWriterTest, DropForgetsTheWaitingJobAndWaitsForTheRunningOne) {
    Hold();
    BackgroundWriter::Submit(Note("dropped"));
    // Drop blocks until the held job ends, so release has to come from another thread; counting
    // down after Drop on this one would deadlock.
    std::thread releaser([this] { release.count_down(); });
    BackgroundWriter::Drop();
    EXPECT_EQ(Ran(), (std::vector<std::string>{"held"}));
    releaser.join();
    BackgroundWriterTestAccess::WaitIdle();
    EXPECT_EQ(Ran(), (std::vector<std::string>{"held"}));
}

TEST_F(BackgroundWriterTest, AJobThatThrowsIsLoggedAndTheNextOneStillRuns) {
    std::vector<std::string> errors;
    const int listener = engine::Log::Subscribe([&errors](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
    engine::Log::SetEchoToStderr(false);
    BackgroundWriter::Submit([] { throw std::runtime_error("disk gone"); });
    // The throwing job must have run before the next Submit, which could otherwise replace it
    // while it waits.
    BackgroundWriterTestAccess::WaitIdle();
    BackgroundWriter::Submit(Note("after"));
    BackgroundWriterTestAccess::WaitIdle();
    // Unsubscribing comes before the checks: a failed ASSERT returns at once and would leave the
    // listener with a reference to a dead local vector.
    engine::Log::Unsubscribe(listener);
    EXPECT_EQ(Ran(), (std::vector<std::string>{"after"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("disk gone"), std::string::npos);
}

TEST_F(BackgroundWriterTest, ResetRunsWhatWaitsAndTheNextJobStartsAFreshThread) {
    Hold();
    BackgroundWriter::Submit(Note("waiting"));
    std::thread releaser([this] { release.count_down(); });
    // Unlike Drop, this runs the waiting job before it returns, and it sets the job count back to
    // zero.
    BackgroundWriter::ResetStatics();
    releaser.join();
    EXPECT_EQ(Ran(), (std::vector<std::string>{"held", "waiting"}));
    EXPECT_EQ(BackgroundWriterTestAccess::JobsRun(), 0u);
    BackgroundWriter::Submit(Note("next"));
    BackgroundWriterTestAccess::WaitIdle();
    EXPECT_EQ(Ran().back(), "next");
}

}  // namespace
