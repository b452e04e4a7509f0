/*
 * Drives the clock object with a device clock and tick counter set by hand, then reads the save,
 * the log and a few static fields. Replies go straight into SplitTime, while the tests that run
 * GetTime or TimeInit have no endpoints and fall back on the stored boot time or the device clock.
 * The shared sum is that now equals SystemStartTime plus the seconds since boot, and an absence is
 * now minus LastRewardTime. The run time is static, so winding the tick back for anything but a
 * wrap needs ForgetRunTime first.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "GameRecorders.h"
#include "WebTimeTestAccess.h"
#include "WebTimeTestSupport.h"
#include "data/Global.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {

using profiletest::LogCapture;
using profiletest::WebTimeTest;

// The success text comes before the digits, and exactly three characters, a quote and two braces,
// follow them. Changing the tail changes what the parser finds at the end of the reply.
std::string Endpoint0Reply(const std::string& millis) {
    return "{\"api\":\"mtop.common.getTimestamp\",\"v\":\"*\",\"ret\":[\"SUCCESS::接口调用成功\"],\"data\":{"
           "\"t\":\"" +
           millis + "\"}}";
}
// sysTime2 keeps a valid date whatever `digits` holds, so a bad sysTime1 has to fail the attempt
// by itself and not be covered by the other key.
std::string Endpoint1Reply(const std::string& digits) {
    return "{\"sysTime2\":\"2024-01-02 03:04:05\",\"sysTime1\":\"" + digits + "\"}";
}

struct ReplyCase {
    const char* name;
    int endpoint;
    std::string reply;
    // Seconds the device's zone lies east of universal time; it matters where a reply carries a
    // local date.
    int64_t zoneEast;
    std::optional<int64_t> time;  // none: the attempt fails
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReplyCase; otherwise a failure prints the raw bytes of the struct.
void PrintTo(const ReplyCase& c, std::ostream* os) {
    *os << c.name;
}

class ReplyParsing : public WebTimeTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(ReplyParsing, ReadsTheTimeOrFailsTheAttempt) {
    // Set before parsing, because the local date is turned into universal time inside SplitTime.
    device.zoneEastSeconds = GetParam().zoneEast;
    const bool ok = web->SplitTime(GetParam().reply, GetParam().endpoint);
    // An assertion that ends the test, so the empty optional is never dereferenced below.
    ASSERT_EQ(ok, GetParam().time.has_value());
    if (!ok) {
        // Zero means no time known yet; a failed attempt must leave it so for the next one to
        // count as the first.
        EXPECT_EQ(save().SystemStartTime, 0);
        EXPECT_EQ(save().LastRewardTime, 0);
        return;
    }
    const int64_t t = *GetParam().time;
    // For t = 1700000123 the boot time is 1700000118 and the device-minus-network difference is
    // -123.
    EXPECT_EQ(save().SystemStartTime, t - 5);                // 5 s since boot
    EXPECT_EQ(save().SystemLocalDeltaTime, 1700000000 - t);  // device minus network
    EXPECT_EQ(save().LastRewardTime, t);                     // the first time ever
    // Read back from disk: a successful parse also writes the profile, not just the copy in
    // memory.
    EXPECT_EQ(ReadProfile("GameDataNew.sav").SystemStartTime, t - 5);
}

// Milliseconds are cut to whole seconds, so 1999999999999 gives 1999999999 and still passes, while
// one millisecond more is refused. The two local-date rows differ by 28800 s, the 8 hours of the
// zone. The short reply has 15 characters, though 27 bytes in UTF-8. GoogleTest accepts only
// unique names of letters, digits and underscores from the lambda.
INSTANTIATE_TEST_SUITE_P(
    Replies, ReplyParsing,
    ::testing::Values(
        ReplyCase{"MillisecondsFollowedByThreeCharacters", 0, Endpoint0Reply("1700000123456"), 0, 1700000123},
        ReplyCase{"WithoutTheSuccessText", 0, "{\"data\":{\"t\":\"1700000123456\"}}", 0, std::nullopt},
        ReplyCase{"MillisecondsThatDoNotRead", 0, Endpoint0Reply("17000001x3456"), 0, std::nullopt},
        ReplyCase{"ShorterThanSixteenCharacters", 0, "SUCCESS::接口调用成功", 0, std::nullopt},
        ReplyCase{"BeforeTheAcceptedRange", 0, Endpoint0Reply("1499999999999"), 0, std::nullopt},
        ReplyCase{"LastAcceptedSecond", 0, Endpoint0Reply("1999999999999"), 0, 1999999999},
        ReplyCase{"After2033", 0, Endpoint0Reply("2000000000000"), 0, std::nullopt},
        // 2 January 2024 03:04:05 on a clock 8 hours east is 1 January 2024 19:04:05 universal time.
        ReplyCase{"LocalDateEightHoursEast", 1, Endpoint1Reply("20240102030405"), 8 * 3600, 1704135845},
        ReplyCase{"LocalDateAtUniversalTime", 1, Endpoint1Reply("20240102030405"), 0, 1704164645},
        ReplyCase{"DateThatDoesNotExist", 1, Endpoint1Reply("20240230030405"), 0, std::nullopt},
        ReplyCase{"WithoutTheDateKey", 1, "{\"time\":\"20240102030405\"}", 0, std::nullopt},
        ReplyCase{"MillisecondsBeginningWith17", 2, "a=1700000123456", 0, 1700000123},
        ReplyCase{"MillisecondsBeginningWith16", 2, "a=1600000000999", 0, 1600000000},
        ReplyCase{"MillisecondsBeginningWith20", 2, "a=2000000000000", 0, std::nullopt},
        ReplyCase{"MillisecondsBeginningWith15", 2, "a=1500000000000", 0, std::nullopt},
        ReplyCase{"TextAfterTheMilliseconds", 2, "a=1700000123456ms", 0, std::nullopt},
        ReplyCase{"AnotherServicesForm", 0, Endpoint1Reply("20240102030405"), 0, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebTimeTest, LaterFetchKeepsTheAccountedTime) {
    // A stamp other than zero marks a profile with time already accounted. Were the fetch to
    // overwrite it, the absence since then would be lost before GetOfflineGold could measure it.
    save().LastRewardTime = 1600000000;
    ASSERT_TRUE(web->SplitTime("a=1700000123456", 2));
    EXPECT_EQ(save().LastRewardTime, 1600000000);
    EXPECT_EQ(save().SystemStartTime, 1700000123 - 5);
}

struct TickCase {
    // Milliseconds since boot in 32 unsigned bits, which wrap after about 49.7 days.
    uint32_t tick;
    int64_t seconds;
};
void PrintTo(const TickCase& c, std::ostream* os) {
    *os << c.tick;
}

class RunTime : public WebTimeTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(RunTime, SecondsSinceBootFromTheTickCounter) {
    // Drops the reading kept from an earlier call; against a higher one, this tick could pass for
    // a wrapped counter.
    WebTimeTestAccess::ForgetRunTime();
    device.tick = GetParam().tick;
    EXPECT_EQ(WebTime::GetSystemRunTime(), GetParam().seconds);
}

// Past 2^31 the counter reads negative; the seconds go on from where the positive range ended.
INSTANTIATE_TEST_SUITE_P(Ticks, RunTime,
                         ::testing::Values(TickCase{0, 0}, TickCase{1999, 1}, TickCase{2147483647u, 2147483},
                                           TickCase{2147483648u, 2147483}, TickCase{2147488648u, 2147488},
                                           TickCase{4294967295u, 4294967}));

// The counter stands 296 ms before its wrap at 2^32. A reading lower than the last one adds a full
// turn: 4294967296 + 3000 ms is 4294970 whole seconds.
TEST_F(WebTimeTest, WrappedTickCounterKeepsCounting) {
    WebTimeTestAccess::ForgetRunTime();
    device.tick = 4294967000u;
    EXPECT_EQ(WebTime::GetSystemRunTime(), 4294966);  // (2^31 - 1) + (2^31 - 1 - 296) ms
    device.tick = 3000;                               // 3.296 s later the counter starts again
    EXPECT_EQ(WebTime::GetSystemRunTime(), 4294970);
    // Seven seconds on, without a further wrap: the turn already added must be kept but not added
    // again.
    device.tick = 10000;
    EXPECT_EQ(WebTime::GetSystemRunTime(), 4294977);
}

struct AwayCase {
    const char* name;
    // Negative when the accounted time lies ahead of now.
    int64_t awaySeconds;
    int64_t deviceAhead;  // device clock minus network time at the last fetch
    int popup;            // minutes handed to the offline popup (0: none)
    // Whether LastRewardTime is brought up to now, which also happens when the absence is too
    // short to pay.
    bool stampMoves;
};
void PrintTo(const AwayCase& c, std::ostream* os) {
    *os << c.name;
}

class OfflineMinutes : public WebTimeTest, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(OfflineMinutes, PaidForWholeMinutesUpToTheCap) {
    const int64_t now = 1700000000;
    // Fixes the boot time so that now is exact; the stamp set below is then the only thing that
    // decides the absence.
    KnowTime(now);
    save().SystemLocalDeltaTime = GetParam().deviceAhead;
    save().LastRewardTime = now - GetParam().awaySeconds;
    web->GetOfflineGold(1);
    EXPECT_EQ(OfflineGolldUI::Min, GetParam().popup);
    // Expected in the unpaid rows too: the loader waits for this flag, whether or not a popup is
    // due.
    EXPECT_TRUE(LoadAsyncScene::LoadFinish);
    EXPECT_EQ(save().LastRewardTime, GetParam().stampMoves ? now : now - GetParam().awaySeconds);
}

// An absence of 9059 s pays 150 minutes and the 59 s left over are dropped, since the stamp moves
// to now. With the stamp 300 s ahead it stays put; pulled back to now, those 300 s would be
// counted a second time.
INSTANTIATE_TEST_SUITE_P(
    Absences, OfflineMinutes,
    ::testing::Values(AwayCase{"HundredFiftyMinutes", 150 * 60 + 59, 0, 150, true},
                      AwayCase{"CappedAtADay", 3000 * 60, 0, 1440, true},
                      AwayCase{"OneMinutePaysNothing", 60, 0, 0, true},
                      AwayCase{"TwoMinutesArePaid", 120, 0, 2, true},
                      AwayCase{"ClockWentBackPaysNothing", -300, 0, 0, false},
                      // Both times are network time: how far off the device clock is does not matter.
                      AwayCase{"DeviceClockAheadStillPaysTheAbsence", 150 * 60, 3600, 150, true},
                      AwayCase{"DeviceClockBehindPaysNoMore", 150 * 60, -86400, 150, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebTimeTest, FirstRunWithoutNetworkTakesTheDeviceClock) {
    ASSERT_EQ(save().LastRewardTime, 0);
    // With no endpoints the routine finishes inside this call, so the results can be checked
    // without stepping the world.
    web->StartCoroutine(web->GetTime(true));
    EXPECT_TRUE(WebTime::GetNetTimeOver);
    EXPECT_EQ(save().SystemStartTime, 1700000000 - 5);
    EXPECT_EQ(save().LastRewardTime, 1700000000);
    EXPECT_EQ(save().SystemLocalDeltaTime, 0);
    EXPECT_EQ(web->GetNowTimeStamp(), 1700000000);
    EXPECT_FALSE(DialogShown());
    // The accounted time was just set to now, so the absence is zero and there is nothing to
    // offer.
    EXPECT_EQ(OfflineGolldUI::Min, 0);
    EXPECT_TRUE(LoadAsyncScene::LoadFinish);
}

TEST_F(WebTimeTest, OfflineAfterAFetchRunsOnTheStoredBootTime) {
    // Booted at 1699990000 by the last fetch; the device clock has since been set an hour ahead.
    save().SystemStartTime = 1699990000;
    save().LastRewardTime = 1699989000;
    // Going by this clock the absence would be 4605 s, or 76 minutes. Boot time plus 5 s of run
    // time gives 1005 s, or 16.
    device.utc = 1699990005 + 3600;
    web->StartCoroutine(web->GetTime(true));
    EXPECT_TRUE(WebTime::GetNetTimeOver);
    EXPECT_EQ(save().SystemStartTime, 1699990000);
    EXPECT_EQ(web->GetNowTimeStamp(), 1699990005);
    EXPECT_EQ(OfflineGolldUI::Min, 16);  // 1005 s since the last accounting
}

TEST_F(WebTimeTest, OfflineAfterARebootGoesByTheDeviceClockNeverBackwards) {
    // Last played 100000 s after the boot of the last fetch; the device rebooted since and has
    // been up for a minute, an hour after the last accounting.
    save().SystemStartTime = 1690000000;
    save().LastRewardTime = 1690100000;
    // Stored boot time plus 60 s would be 1690000060, earlier than the accounted 1690100000, so
    // that boot time no longer fits this run and the device clock is used.
    device.tick = 60000;
    device.utc = 1690103600;
    web->StartCoroutine(web->GetTime(true));
    EXPECT_EQ(web->GetNowTimeStamp(), 1690103600);
    EXPECT_EQ(OfflineGolldUI::Min, 60);
    EXPECT_EQ(save().LastRewardTime, 1690103600);

    // With the device clock set back below the accounted time, the clock still does not go back.
    WebTimeTestAccess::ForgetRunTime();
    // Clears the 60 left by the first half, so that the zero expected below is not judged against
    // an old value.
    OfflineGolldUI::Min = 0;
    save().SystemStartTime = 1690000000;
    device.tick = 30000;
    // Both sources now fall short of the accounted 1690103600: the stored boot time gives
    // 1690000030 and the device clock 1690000000. Now is held at the accounted time, which makes
    // the absence zero.
    device.utc = 1690000000;
    web->StartCoroutine(web->GetTime(true));
    EXPECT_EQ(web->GetNowTimeStamp(), 1690103600);
    EXPECT_EQ(OfflineGolldUI::Min, 0);
}

TEST_F(WebTimeTest, ClockRoutineCountsPlayTimeAndMovesTheAccountedTime) {
    web->TimeInit();  // first run, no network: the device clock
    ASSERT_TRUE(WebTime::GetNetTimeOver);
    // Drops anything reported during TimeInit, so the count below covers the nine seconds alone.
    AchievmentTestAccess::ClearReports();
    const int64_t start = save().LastRewardTime;
    for (int second = 1; second <= 9; ++second) {
        // The device's second passes before the world steps, so the routine wakes to the new time.
        device.Pass(1);
        world->Step(1);
        if (second == 6) {
            EXPECT_EQ(save().LastRewardTime, start) << "moves only once 8 s have gone by";
        }
    }
    // Play time is reported in strides of 3 s. At 6 s the 8 s threshold is not reached, so the
    // stride ending at 9 s is the first to move the stamp, and it moves by all 9.
    EXPECT_EQ(save().LastRewardTime, start + 9);
    EXPECT_EQ(ReadProfile("GameDataNew.sav").LastRewardTime, start + 9);
    const auto& reports = AchievmentTestAccess::Reports();
    ASSERT_EQ(reports.size(), 3u);
    for (const auto& r : reports) {
        EXPECT_EQ(r.type, Achievment::Type::GameTime);
        EXPECT_EQ(r.Num, 3);
    }
}

TEST_F(WebTimeTest, DeviceClockMovedAheadStartsAFetchWithinThreeSeconds) {
    web->TimeInit();
    LogCapture log;
    // Moves the wall clock but not the tick counter. The two then disagree by 60 s, which is how a
    // changed clock shows; Pass alone leaves them in step.
    device.utc += 60;
    for (int second = 0; second < 3; ++second) {
        device.Pass(1);
        world->Step(1);
    }
    EXPECT_TRUE(log.Has("Update last time, delta is 60"));
    EXPECT_TRUE(log.Has("Reset time."));
}

TEST_F(WebTimeTest, StoredBootTimeStartsWithATimeFix) {
    save().SystemStartTime = 1699999995;
    save().LastRewardTime = 1699999000;
    // Subscribed before TimeInit because the line is written during that call. Boot time
    // 1699999995 plus 5 s equals the device clock, hence the delta of 0.
    LogCapture log;
    web->TimeInit();
    EXPECT_TRUE(
        log.Has("TimeFix , delta is 0,  NowTime is 1700000000,  SystemRunTime is 5,  "
                "SystemLocalDeltaTime is 0,  SystemStartTime is 1699999995"));
    EXPECT_TRUE(WebTime::GetNetTimeOver);
}

TEST_F(WebTimeTest, ResumeRefetchesAndOffersTheOfflinePopupSoon) {
    web->TimeInit();
    // Created after TimeInit, so the TimeFix line can come only from the pause or the resume.
    LogCapture log;
    web->OnApplicationPause(true);
    // Going into the background must not ask for the award; the single call belongs to the return.
    EXPECT_EQ(DataManagerTestAccess::BActivityGetAwardByTimeCalls(), 0);
    web->OnApplicationPause(false);
    EXPECT_FLOAT_EQ(WebTime::OfflineGoldCheckDelayTime, 0.4f);
    EXPECT_EQ(DataManagerTestAccess::BActivityGetAwardByTimeCalls(), 1);
    EXPECT_TRUE(log.Has("TimeFix"));
    EXPECT_TRUE(WebTime::GetNetTimeOver);
}

TEST_F(WebTimeTest, NowIsZeroUntilTimeIsKnownAndKeepsAnsweringAfterwards) {
    // A stored boot time is not enough: until a fetch has ended or initFinish is set, the answer
    // is 0, which callers must read as unknown.
    save().SystemStartTime = 1699999995;
    EXPECT_EQ(web->GetNowTimeStamp(), 0);
    DataManager::initFinish = true;  // known once in this run: a later fetch does not stop the clock
    EXPECT_EQ(web->GetNowTimeStamp(), 1700000000);
}

TEST_F(WebTimeTest, SpinnerShowsAfterHalfASecondOfUnscaledTime) {
    // With game time stopped, a delay counted in scaled time would never run out.
    engine::Time::setTimeScale(0);
    ui->ShowWaitAnimation();
    world->Step(0.1);
    world->Step(0.1);
    world->Step(0.1);
    EXPECT_FALSE(ui->IsCircleImageDrawn());
    // Brings the total from 0.3 s to 0.7 s, clear of the 0.5 s threshold on both sides, so
    // rounding in the sum does not matter.
    for (int i = 0; i < 4; ++i) world->Step(0.1);
    EXPECT_TRUE(ui->IsCircleImageDrawn());
    EXPECT_TRUE(LoadAsyncScene::LoadFinish);  // the dialog's first frame lets the loader go
}

struct TurnCase {
    int frames;
    int angle;
};
void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.frames << "frames";
}

class SpinnerTurns : public WebTimeTest, public ::testing::WithParamInterface<TurnCase> {};

// One step of 0.05 s is one turn of 30 degrees. Twelve make 360, which must read as 0, so nowZ
// stays below a full circle and the thirteenth gives 30 again.
TEST_P(SpinnerTurns, ThirtyDegreesEveryTwentiethOfASecond) {
    ui->ShowWaitAnimation();
    for (int i = 0; i < GetParam().frames; ++i) world->Step(0.05);
    EXPECT_EQ(ui->nowZ, GetParam().angle);
    EXPECT_NEAR(ui->CircleIconRect->localEulerAngles().z, float(GetParam().angle), 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Frames, SpinnerTurns,
                         ::testing::Values(TurnCase{1, 30}, TurnCase{5, 150}, TurnCase{11, 330},
                                           TurnCase{12, 0}, TurnCase{13, 30}));

TEST_F(WebTimeTest, NoNetworkFrameAndRetryButton) {
    ui->ShowUI();
    EXPECT_TRUE(DialogShown());
    EXPECT_TRUE(ui->IsFrameShowing());
    EXPECT_FALSE(ui->CircleAnimation->activeSelf());

    // Set off zero so that the reset by the button can be seen.
    web->retryTimes = 2;
    web->retryInedex = 2;
    ui->ClickButton();  // no network: the fetch ends at once on the device clock
    EXPECT_EQ(web->retryTimes, 0);
    EXPECT_EQ(web->retryInedex, 0);
    EXPECT_TRUE(WebTime::GetNetTimeOver);
    EXPECT_FALSE(DialogShown());
    // Checked apart from the dialog: the frame is switched off itself, so it does not reappear
    // when the dialog next opens for the spinner.
    EXPECT_FALSE(ui->UIFrame->activeSelf());
    // Ends the test on an empty list, where back() would be undefined.
    ASSERT_FALSE(GlobalTestAccess::SoundRequests().empty());
    EXPECT_EQ(GlobalTestAccess::SoundRequests().back().name, "Click");
}

}  // namespace
