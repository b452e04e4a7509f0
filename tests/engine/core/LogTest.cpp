/*
 * Checks where a logged line ends up: stderr, an optional file and subscribed listeners. Log is
 * used through static calls, so its file, echo setting and subscriptions outlast a test, and the
 * fixture undoes them in TearDown. Tests close the file by setting an empty path before they read
 * it back. The later ones change subscriptions or log again from inside a listener.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include "TempFolder.h"

namespace {

using engine::Log;
using engine::LogLevel;
namespace fs = std::filesystem;

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = temp.path();
    }
    void TearDown() override {
        // Some ids were already unsubscribed by the test itself, so this relies on Unsubscribe
        // accepting an id that is gone.
        for (int id : ids) Log::Unsubscribe(id);
        // Closes the file before the temporary folder member is destroyed.
        Log::SetFile({});
        Log::SetEchoToStderr(true);
    }
    // Remembers the id for TearDown. Listeners capture locals of the test by reference, so one
    // left subscribed would later write to dead variables.
    int Subscribe(Log::Listener listener) {
        int id = Log::Subscribe(std::move(listener));
        ids.push_back(id);
        return id;
    }

    TempFolder temp{"ld-log"};
    fs::path dir;
    std::vector<int> ids;
};

// A pointer to the logging function lets one test body cover each level; line is the full text
// with prefix and newline.
struct LineCase {
    void (*write)(std::string_view);
    LogLevel level;
    const char* line;
};

class LogLineTest : public LogTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LogLineTest, WritesPrefixedLineToStderrFileAndListeners) {
    const fs::path file = dir / "engine.log";
    Log::SetFile(file);
    std::vector<std::pair<LogLevel, std::string>> heard;
    // The message is copied into a string, as the view need not outlive the callback.
    Subscribe([&](LogLevel level, std::string_view message) { heard.emplace_back(level, message); });

    ::testing::internal::CaptureStderr();
    GetParam().write("shield down");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), GetParam().line);
    Log::SetFile({});

    EXPECT_EQ(TempFolder::Read(file), GetParam().line);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, GetParam().level);
    // Listeners get the bare message; the prefix and newline belong to stderr and the file.
    EXPECT_EQ(heard[0].second, "shield down");
}

INSTANTIATE_TEST_SUITE_P(Levels, LogLineTest,
                         ::testing::Values(LineCase{&Log::Info, LogLevel::Info, "[info] shield down\n"},
                                           LineCase{&Log::Warning, LogLevel::Warning,
                                                    "[warning] shield down\n"},
                                           LineCase{&Log::Error, LogLevel::Error, "[error] shield down\n"}));

TEST_F(LogTest, FileIsAppendedToAndEchoCanBeSilenced) {
    const fs::path file = dir / "engine.log";
    // The temporary stream closes at the end of this statement, so its text is in the file before
    // Log opens it.
    std::ofstream(file) << "earlier run\n";
    Log::SetFile(file);
    Log::SetEchoToStderr(false);

    ::testing::internal::CaptureStderr();
    Log::Info("one");
    Log::Error("two");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    Log::SetFile({});
    Log::Info("after closing");
    EXPECT_EQ(TempFolder::Read(file), "earlier run\n[info] one\n[error] two\n");
}

TEST_F(LogTest, UnsubscribedListenerHearsNothingMore) {
    int calls = 0;
    int id = Subscribe([&](LogLevel, std::string_view) { ++calls; });
    Log::SetEchoToStderr(false);
    Log::Info("a");
    Log::Unsubscribe(id);
    Log::Info("b");
    EXPECT_EQ(calls, 1);
}

// Subscriptions change while a message is being delivered; the snapshot rules are:
// a listener added now hears the next message, one removed now hears nothing more.
TEST_F(LogTest, ListenersMayChangeSubscriptionsFromInsideACallback) {
    Log::SetEchoToStderr(false);
    std::vector<std::string> heard;
    // Captured by reference, because an id is known only once Subscribe has returned.
    int selfId = 0;
    int laterId = 0;
    auto big =
        std::make_shared<std::vector<int>>(1000, 7);  // freed with the listener if it is freed too early

    selfId = Subscribe([&, big](LogLevel, std::string_view m) {
        heard.push_back("self:" + std::string(m) + ":" + std::to_string(big->at(999)));
        Log::Unsubscribe(selfId);
        Log::Unsubscribe(laterId);
        // The inner listener refers to heard in the test body, not to the outer lambda, so it
        // stays valid when that one is gone.
        ids.push_back(Log::Subscribe(
            [&](LogLevel, std::string_view m2) { heard.push_back("new:" + std::string(m2)); }));
        heard.push_back("self still alive:" + std::to_string(big->at(0)));
    });
    // Leaves the listener's capture as the owner of the vector, so the reads after Unsubscribe
    // depend on Log keeping the running listener alive.
    big.reset();
    laterId = Subscribe([&](LogLevel, std::string_view m) { heard.push_back("later:" + std::string(m)); });

    Log::Info("first");
    Log::Info("second");
    // "first" reaches only self: later is removed before its turn, and new is added too late.
    // "second" reaches only new.
    EXPECT_EQ(heard, (std::vector<std::string>{"self:first:7", "self still alive:7", "new:second"}));
}

TEST_F(LogTest, ListenerThatLogsIsNotCalledAgainForItsOwnLine) {
    const fs::path file = dir / "engine.log";
    Log::SetFile(file);
    Log::SetEchoToStderr(false);
    int calls = 0;
    Subscribe([&](LogLevel, std::string_view m) {
        ++calls;
        Log::Warning("heard " + std::string(m));
    });

    Log::Info("x");
    Log::SetFile({});
    EXPECT_EQ(calls, 1);
    // The nested warning is written to the file but not delivered back, which would recurse
    // without end. It comes second, so the outer line is written before listeners are called.
    EXPECT_EQ(TempFolder::Read(file), "[info] x\n[warning] heard x\n");
}

}  // namespace
