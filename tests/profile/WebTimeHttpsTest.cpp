// Network time against a local HTTPS server that plays the three services.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "HttpsTestServer.h"
#include "WebTimeTestAccess.h"
#include "WebTimeTestSupport.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"

namespace {

using TimeServer = testsupport::HttpsTestServer;
using Reply = TimeServer::Reply;

const std::string P0 = WebTime::TimePaths[0];
const std::string P1 = WebTime::TimePaths[1];
const std::string P2 = WebTime::TimePaths[2];

const Reply Answer0{200, "{\"ret\":[\"SUCCESS::接口调用成功\"],\"data\":{\"t\":\"1700000123456\"}}"};
const Reply Answer1{200, "{\"sysTime2\":\"2024-01-02 03:04:05\",\"sysTime1\":\"20240102030405\"}"};
const Reply Answer2{200, "a=1700000123456"};
const Reply Nonsense{200, "<html>maintenance</html>"};

// Counts the fetch attempts as they start (each one opens the wait dialog) and hands the dialog
// calls on to the game's dialog on the same object.
class AttemptCounter : public NetTimeDialog {
public:
    WifiProblemUI* dialog = nullptr;
    int started = 0;
    void ShowWaitAnimation() override {
        ++started;
        dialog->ShowWaitAnimation();
    }
    void ShowUI() override { dialog->ShowUI(); }
    bool IsFrameShowing() const override { return dialog->IsFrameShowing(); }
};

// Requests go to a local server, so each wait for an answer is bounded by a generous real-time
// limit only: what the chain does between attempts runs on the world's manual clock. Requests may
// take as long as a busy machine needs; the services' own 2 s limit has its own test.
class WebTimeHttps : public profiletest::WebTimeTest {
protected:
    static void SetUpTestSuite() { server = new TimeServer(); }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        WebTimeTest::SetUp();
        ASSERT_TRUE(server->ok());
        server->Reset();
        engine::HttpRequest::SetExtraCaFile(server->certificateFile());
        web->SetTimeURLs({server->Host() + P0, server->Host() + P1, server->Host() + P2});
        WebTimeTestAccess::SetRequestTimeout(*web, kPatience);
        attempts = ui->gameObject()->AddComponent<AttemptCounter>();
        attempts->dialog = ui;
        web->WifiUI = attempts;
        replyLog = engine::Log::Subscribe([this](engine::LogLevel, std::string_view line) {
            if (line.rfind("WebTime reply:", 0) == 0) {
                ++replies;
                replyTimes.push_back(std::chrono::steady_clock::now());
            } else if (line.rfind(kAsked, 0) == 0) {
                asked.emplace_back(line.substr(kAsked.size() + server->Host().size()));
            }
        });
    }
    void TearDown() override {
        engine::Log::Unsubscribe(replyLog);
        engine::HttpRequest::SetExtraCaFile("");
        WebTimeTest::TearDown();
    }
    // Frames of `frame` game seconds until `done`; false if a busy machine has not got there in a
    // minute of real time.
    template <class Done>
    bool RunUntil(Done done, double frame = 0.05) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(kPatience);
        while (!done() && std::chrono::steady_clock::now() < until) {
            world->Step(frame);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    // Until every attempt started so far has ended.
    bool RunUntilAnswered(double frame = 0.05) {
        return RunUntil([this] { return replies == attempts->started; }, frame);
    }

    static constexpr float kPatience = 60;
    static constexpr std::string_view kAsked = "WebTime: ";
    static TimeServer* server;
    AttemptCounter* attempts = nullptr;
    int replyLog = 0;
    int replies = 0;
    std::vector<std::chrono::steady_clock::time_point> replyTimes;
    std::vector<std::string> asked;  // the paths of the attempts that ended, in order
};
TimeServer* WebTimeHttps::server = nullptr;

struct FormCase {
    int endpoint;
    Reply reply;
    int64_t time;
};
void PrintTo(const FormCase& c, std::ostream* os) {
    *os << "Endpoint" << c.endpoint;
}

class ReplyForms : public WebTimeHttps, public ::testing::WithParamInterface<FormCase> {};

TEST_P(ReplyForms, EachServiceSetsTheClock) {
    device.zoneEastSeconds = 8 * 3600;
    server->Script(WebTime::TimePaths[GetParam().endpoint], {GetParam().reply});
    web->retryInedex = GetParam().endpoint;
    web->StartCoroutine(web->GetTime(true));
    EXPECT_FALSE(WebTime::GetNetTimeOver);
    EXPECT_TRUE(DialogShown());
    ASSERT_TRUE(RunUntil([] { return WebTime::GetNetTimeOver; }));
    EXPECT_EQ(save().SystemStartTime, GetParam().time - 5);
    EXPECT_EQ(web->GetNowTimeStamp(), GetParam().time);
    EXPECT_EQ(server->RequestedPaths(), std::vector<std::string>{WebTime::TimePaths[GetParam().endpoint]});
    EXPECT_EQ(web->retryInedex, GetParam().endpoint);
    EXPECT_FALSE(DialogShown());
}

INSTANTIATE_TEST_SUITE_P(Services, ReplyForms,
                         ::testing::Values(FormCase{0, Answer0, 1700000123}, FormCase{1, Answer1, 1704135845},
                                           FormCase{2, Answer2, 1700000123}));

TEST_F(WebTimeHttps, EveryServiceFailingEndsAtTheRetryFrame) {
    for (const std::string& path : {P0, P1, P2}) server->Script(path, {Nonsense});
    web->RetryGetTime();
    ASSERT_TRUE(RunUntil([this] { return ui->IsFrameShowing(); }));
    EXPECT_EQ(server->RequestedPaths(), (std::vector<std::string>{P0, P0, P0, P1, P1, P2, P2}));
    EXPECT_FALSE(WebTime::GetNetTimeOver);
    EXPECT_FALSE(ui->CircleAnimation->activeSelf());
    world->Advance(5, 20);
    EXPECT_EQ(attempts->started, 7) << "the frame waits for the player";

    server->Script(P0, {Answer0});
    ui->ClickButton();
    ASSERT_TRUE(RunUntil([] { return WebTime::GetNetTimeOver; }));
    const auto paths = server->RequestedPaths();
    ASSERT_EQ(paths.size(), 8u);
    EXPECT_EQ(paths.back(), P0);
    EXPECT_FALSE(DialogShown());
}

// Each failed attempt but the last waits half a second on the world's clock before the next one
// starts: not a little before, and at once when it has passed, however long the requests take in
// real time. The last failure shows the frame without waiting.
TEST_F(WebTimeHttps, RetriesWaitHalfASecondOfWorldTimeInServiceOrder) {
    for (const std::string& path : {P0, P1, P2}) server->Script(path, {Nonsense});
    const std::vector<std::string> order = {P0, P0, P0, P1, P1, P2, P2};
    web->RetryGetTime();
    for (size_t k = 1; k <= order.size(); ++k) {
        ASSERT_EQ(attempts->started, int(k));
        ASSERT_TRUE(RunUntilAnswered(0)) << "attempt " << k;  // no world time passes meanwhile
        ASSERT_EQ(asked.size(), k);
        EXPECT_EQ(asked.back(), order[k - 1]) << "attempt " << k;
        if (k == order.size()) break;
        EXPECT_FALSE(ui->IsFrameShowing()) << "attempt " << k;
        world->Step(0.4);
        EXPECT_EQ(attempts->started, int(k)) << "retried before 0.5 s after attempt " << k;
        world->Step(0.2);
    }
    EXPECT_TRUE(ui->IsFrameShowing());
    world->Advance(5, 20);
    EXPECT_EQ(attempts->started, int(order.size()));
    EXPECT_EQ(server->RequestedPaths(), order);
    EXPECT_FALSE(WebTime::GetNetTimeOver);
}

TEST_F(WebTimeHttps, NextFetchStartsAtTheServiceThatAnswered) {
    server->Script(P0, {Reply{404, "no"}});
    server->Script(P1, {Answer1});
    web->RetryGetTime();
    ASSERT_TRUE(RunUntil([] { return WebTime::GetNetTimeOver; }));
    EXPECT_EQ(server->RequestedPaths(), (std::vector<std::string>{P0, P0, P0, P1}));
    EXPECT_EQ(web->retryInedex, 1);

    server->Reset();
    server->Script(P1, {Answer1});
    web->TimeFix();
    ASSERT_TRUE(RunUntil([] { return WebTime::GetNetTimeOver; }));
    EXPECT_EQ(server->RequestedPaths(), std::vector<std::string>{P1});
}

struct BadCase {
    const char* name;
    Reply reply;
};
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class BadReplies : public WebTimeHttps, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadReplies, FailTheAttemptAndTheSameServiceIsAskedAgain) {
    server->Script(P0, {GetParam().reply, Answer0});
    web->RetryGetTime();
    ASSERT_TRUE(RunUntil([] { return WebTime::GetNetTimeOver; }));
    EXPECT_EQ(server->RequestedPaths(), (std::vector<std::string>{P0, P0}));
    EXPECT_EQ(save().SystemStartTime, 1700000123 - 5);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, BadReplies,
    ::testing::Values(BadCase{"NotFoundWithATimeInside", Reply{404, Answer0.body}},
                      BadCase{"ServerError", Reply{500, "error"}}, BadCase{"EmptyBody", Reply{200, ""}},
                      BadCase{"Nonsense", Nonsense},
                      BadCase{"TimeBeyond2033", Reply{200,
                                                      "{\"ret\":[\"SUCCESS::接口调用成功\"],"
                                                      "\"data\":{\"t\":\"2100000000000\"}}"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct SlowCase {
    const char* name;
    Reply reply;
};
void PrintTo(const SlowCase& c, std::ostream* os) {
    *os << c.name;
}

class SlowReplies : public WebTimeHttps, public ::testing::WithParamInterface<SlowCase> {};

// With the services' own limit, an attempt whose reply would come after 3 s (or never) ends as a
// failure after 2 s and the next attempt takes the time. The real-time figure is a lower bound:
// a busy machine only makes the wait longer, never shorter.
TEST_P(SlowReplies, GiveUpAfterTwoSeconds) {
    WebTimeTestAccess::SetRequestTimeout(*web, WebTime::RequestTimeout);
    server->Script(P0, {GetParam().reply, Answer0});
    const auto start = std::chrono::steady_clock::now();
    web->RetryGetTime();
    ASSERT_TRUE(RunUntil([] { return WebTime::GetNetTimeOver; }));
    EXPECT_EQ(asked, (std::vector<std::string>{P0, P0}));
    ASSERT_EQ(replyTimes.size(), 2u);
    EXPECT_GE(std::chrono::duration<double>(replyTimes[0] - start).count(), 1.9);
    EXPECT_EQ(save().SystemStartTime, 1700000123 - 5) << "the second reply set the clock";
}

INSTANTIATE_TEST_SUITE_P(Delays, SlowReplies,
                         ::testing::Values(SlowCase{"AnswerAfterThreeSeconds", Reply{200, Answer0.body, 3.0}},
                                           SlowCase{"Silence", Reply{200, "", 0, true}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebTimeHttps, FetchThatSucceedsWhileARetryWaitsEndsTheOtherChain) {
    // The first chain fails and waits to retry; a second fetch succeeds meanwhile; every later
    // reply would fail.
    server->Script(P0, {Nonsense, Answer0, Nonsense});
    web->RetryGetTime();
    ASSERT_TRUE(RunUntilAnswered(0));  // no game time: the retry keeps waiting
    web->TimeFix();
    ASSERT_EQ(attempts->started, 2);
    ASSERT_TRUE(RunUntilAnswered(0));
    EXPECT_TRUE(WebTime::GetNetTimeOver);
    world->Advance(1, 20);  // the first chain wakes up, and ends
    EXPECT_EQ(attempts->started, 2);
    EXPECT_TRUE(WebTime::GetNetTimeOver);
    EXPECT_EQ(server->RequestedPaths().size(), 2u);
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(save().SystemStartTime, 1700000123 - 5);
}

}  // namespace
