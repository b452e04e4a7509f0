/*
 * Exercises the process-wide state of Application: quit flag, frame rate, vsync, sleep timeout,
 * URL opening and tick count. That state is static and outlives a test, so tests that change it
 * put the starting value back or reset it. The settings tests write a value through the setter and
 * compare what the getter reads back. The URL tests route the opener and the log into vectors of
 * their fixture, which shows what was handed on and what was warned about without opening
 * anything.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>
#include <time.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

using engine::Application;
using engine::SleepTimeout;

TEST(ApplicationTest, DefaultsOfAFreshProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, untouched by other tests
    // The child process carries the result in its exit code: 0 when all four starting values hold,
    // 1 otherwise. _exit ends it at once, without running static destructors or exit handlers.
    EXPECT_EXIT(_exit(Application::targetFrameRate() == 45 && Application::vSyncCount() == 0 &&
                              Application::sleepTimeout() == SleepTimeout::SystemSetting &&
                              !Application::IsQuitRequested()
                          ? 0
                          : 1),
                ::testing::ExitedWithCode(0), "");
}

TEST(ApplicationTest, QuitIsRequestedUntilReset) {
    Application::ResetStatics();
    EXPECT_FALSE(Application::IsQuitRequested());
    Application::Quit();
    Application::Quit();
    EXPECT_TRUE(Application::IsQuitRequested());
    Application::ResetStatics();
    EXPECT_FALSE(Application::IsQuitRequested());
}

TEST(ApplicationTest, VersionAndIdentifier) {
    EXPECT_EQ(Application::version(), "1.1.00");
    EXPECT_EQ(Application::identifier(), "com.lanedefence.game");
}

struct SettingCase {
    int set;
    int read;
};
class FrameRateTest : public ::testing::TestWithParam<SettingCase> {};
TEST_P(FrameRateTest, ZeroAndBelowMeanUnlimited) {
    Application::setTargetFrameRate(GetParam().set);
    EXPECT_EQ(Application::targetFrameRate(), GetParam().read);
    // The setting is static, so the starting value of 45 goes back for whatever test runs next. A
    // failed EXPECT does not end the test, so this line is still reached.
    Application::setTargetFrameRate(45);
}
INSTANTIATE_TEST_SUITE_P(Values, FrameRateTest,
                         ::testing::Values(SettingCase{60, 60}, SettingCase{35, 35}, SettingCase{-1, -1},
                                           SettingCase{0, -1}, SettingCase{-7, -1}));

class VSyncTest : public ::testing::TestWithParam<SettingCase> {};
// Counts out of range are clamped to the nearer end: 9 reads back as 4 and -1 as 0.
TEST_P(VSyncTest, KeptWithinZeroToFour) {
    Application::setVSyncCount(GetParam().set);
    EXPECT_EQ(Application::vSyncCount(), GetParam().read);
    Application::setVSyncCount(0);
}
INSTANTIATE_TEST_SUITE_P(Values, VSyncTest,
                         ::testing::Values(SettingCase{1, 1}, SettingCase{0, 0}, SettingCase{4, 4},
                                           SettingCase{9, 4}, SettingCase{-1, 0}));

TEST(ApplicationTest, SleepTimeoutKeepsSecondsAndSpecialValues) {
    // SystemSetting comes last so that the loop leaves the starting value behind.
    for (int value : {SleepTimeout::NeverSleep, 30, SleepTimeout::SystemSetting}) {
        Application::setSleepTimeout(value);
        EXPECT_EQ(Application::sleepTimeout(), value);
    }
}

struct UrlCase {
    // A std::string built with a length can hold a zero byte: 20 characters of address, the zero
    // and an x make the 22 of one case.
    std::string url;
    bool opened;
};
void PrintTo(const UrlCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.url);
}
class OpenUrlTest : public ::testing::TestWithParam<UrlCase> {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        listener = engine::Log::Subscribe([this](engine::LogLevel level, std::string_view m) {
            // The view is copied into a string, so the text stays valid after the callback
            // returns.
            if (level == engine::LogLevel::Warning) warnings.emplace_back(m);
        });
        Application::SetUrlOpener([this](const std::string& url) {
            handed.push_back(url);
            return true;
        });
    }
    // The opener and the log callback both capture this, so they must be gone before the fixture
    // is destroyed.
    void TearDown() override {
        Application::SetUrlOpener(nullptr);
        engine::Log::Unsubscribe(listener);
        engine::Log::SetEchoToStderr(true);
    }
    int listener = 0;
    std::vector<std::string> warnings;
    std::vector<std::string> handed;
};

TEST_P(OpenUrlTest, OnlyWebAddressesWithAHostReachTheOpener) {
    EXPECT_EQ(Application::OpenURL(GetParam().url), GetParam().opened);
    if (GetParam().opened) {
        EXPECT_EQ(handed, std::vector<std::string>{GetParam().url});
        EXPECT_TRUE(warnings.empty());
    } else {
        EXPECT_TRUE(handed.empty());
        EXPECT_EQ(warnings.size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, OpenUrlTest,
    ::testing::Values(UrlCase{"https://example.com/privacy?lang=en#top", true},
                      UrlCase{"http://example.com", true}, UrlCase{"HTTPS://Example.COM/", true},
                      UrlCase{"https://example.com:8443/x", true}, UrlCase{"https://user@example.com/", true},
                      UrlCase{"https://[::1]:8080/", true}, UrlCase{"https://user@/x", false},
                      UrlCase{"https://?q", false}, UrlCase{"", false}, UrlCase{"example.com", false},
                      UrlCase{"ftp://example.com/", false}, UrlCase{"file:///etc/passwd", false},
                      UrlCase{"javascript:alert(1)", false}, UrlCase{"https://", false},
                      UrlCase{"https:///path", false}, UrlCase{"http://:80/", false},
                      UrlCase{"https:example.com", false}, UrlCase{"https://exa mple.com/", false},
                      UrlCase{"https://example.com/\n", false}, UrlCase{"https://example.com/\t", false},
                      UrlCase{std::string("https://example.com/\0x", 22), false},
                      UrlCase{"https://example.com/\x7f", false}, UrlCase{" https://example.com/", false}));

TEST_F(OpenUrlTest, OpenersAnswerIsReturned) {
    Application::SetUrlOpener([](const std::string&) { return false; });
    EXPECT_FALSE(Application::OpenURL("https://example.com/"));
}

TEST_F(OpenUrlTest, WithoutOpenerTheAddressIsLoggedAndNotOpened) {
    Application::SetUrlOpener(nullptr);
    EXPECT_FALSE(Application::OpenURL("https://example.com/help"));
    // Stops here when nothing was logged, since indexing an empty vector is undefined.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("https://example.com/help"), std::string::npos);
}

uint32_t BootMs() {
    timespec t{};
    clock_gettime(CLOCK_BOOTTIME, &t);
    // Seconds are widened before multiplying, then the sum is cut to its low 32 bits: 5 s and
    // 250000000 ns give 5250, and the value starts again from 0 after about 49.7 days.
    return uint32_t(uint64_t(t.tv_sec) * 1000 + uint64_t(t.tv_nsec) / 1000000);
}

TEST(ApplicationTest, TickCountIsMillisecondsOfTheBootClock) {
    const uint32_t before = BootMs();
    const uint32_t tick = Application::TickCountMs();
    const uint32_t after = BootMs();
    // Unsigned differences stay right across the 2^32 wrap.
    EXPECT_LE(uint32_t(tick - before), uint32_t(after - before));
}

}  // namespace
