/*
 * Runs the engine's HTTP requests against a local HTTPS server and checks how replies, timeouts,
 * certificate errors, size limits and aborts are reported, then tests the reachability check.
 * Requests make progress while the world ticks, so the tests drive real frames until a request is
 * done. The server is shared by a whole suite, while the world is new for each test. The request
 * and reachability settings are static, so the fixture sets them back afterwards.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include "LocalHttpsServer.h"
#include "engine/core/World.h"
#include "engine/net/Http.h"
#include "engine/net/Reachability.h"

namespace {

using engine::HttpRequest;
using testing_net::LocalHttpsServer;

class HttpTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server = new LocalHttpsServer(); }
    // HttpReplyTest is a suite of its own that inherits these functions and shares the static
    // pointer, so each suite starts and deletes its own server in turn.
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        // A fatal failure here skips the test body, while TearDown still runs.
        ASSERT_TRUE(server->ok());
        world = std::make_unique<engine::World>();  // real clock: the network runs in real time
        HttpRequest::SetExtraCaFile(server->certificateFile());
    }
    void TearDown() override {
        HttpRequest::SetExtraCaFile("");
        // 1 << 20 bytes is 1 MiB; without this the 5-byte limit of the oversize test would carry
        // over into later tests.
        HttpRequest::SetMaxBodyBytes(size_t(1) << 20);
        engine::Reachability::SetEndpoints({});
    }
    // Runs frames until `done`, or a minute of real time for a busy machine to get there.
    template <class Done>
    void RunUntil(Done done) {
        // Reaching the deadline is not a failure in itself: the loop just ends, so callers must
        // check their condition again.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done() && std::chrono::steady_clock::now() < until) {
            world->Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    std::shared_ptr<HttpRequest> Fetch(const std::string& path, float timeout = 60) {
        auto request = HttpRequest::Get(server->Url(path), timeout);
        RunUntil([&] { return request->isDone(); });
        EXPECT_TRUE(request->isDone()) << path;
        return request;
    }

    static LocalHttpsServer* server;
    std::unique_ptr<engine::World> world;
};
LocalHttpsServer* HttpTest::server = nullptr;

struct ReplyCase {
    const char* name;
    const char* path;
    bool succeeded;
    int status;
    const char* body;
};
void PrintTo(const ReplyCase& c, std::ostream* os) {
    *os << c.name;
}
class HttpReplyTest : public HttpTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(HttpReplyTest, ReportsTheServersReply) {
    auto r = Fetch(GetParam().path);
    EXPECT_EQ(r->succeeded(), GetParam().succeeded) << r->error();
    EXPECT_EQ(r->status(), GetParam().status);
    EXPECT_EQ(r->body(), GetParam().body);
    // A 404 counts as a failure with an error text, yet its status and body stay readable.
    EXPECT_EQ(r->error().empty(), GetParam().succeeded);
    EXPECT_FALSE(r->timedOut());
}

INSTANTIATE_TEST_SUITE_P(Replies, HttpReplyTest,
                         ::testing::Values(ReplyCase{"Ok", "/hello", true, 200, LocalHttpsServer::kHelloBody},
                                           ReplyCase{"NotFound", "/missing", false, 404, "nothing here"}));

// The server holds this reply back for five seconds, ten times the timeout. Status 0 means that no
// reply arrived.
TEST_F(HttpTest, AReplyLaterThanTheTimeoutIsAFailure) {
    auto r = Fetch("/slow", 0.5f);
    EXPECT_FALSE(r->succeeded());
    EXPECT_TRUE(r->timedOut()) << r->error();
    EXPECT_EQ(r->status(), 0);
    EXPECT_TRUE(r->body().empty());
}

TEST_F(HttpTest, AnUntrustedCertificateIsRefused) {
    // Without the extra CA file the server's certificate cannot be verified, so the request fails
    // before a body is received, and not as a timeout.
    HttpRequest::SetExtraCaFile("");
    auto r = Fetch("/hello");
    EXPECT_FALSE(r->succeeded());
    EXPECT_FALSE(r->timedOut());
    EXPECT_FALSE(r->error().empty());
    EXPECT_TRUE(r->body().empty());
}

TEST_F(HttpTest, OnlyWebAddressesAreFetched) {
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "", "127.0.0.1/hello"}) {
        auto r = HttpRequest::Get(url, 1);
        // Already done without a single Tick: these are turned down in Get itself. The last one
        // has a host and path but no scheme.
        EXPECT_TRUE(r->isDone()) << url;
        EXPECT_FALSE(r->succeeded()) << url;
        EXPECT_NE(r->error().find("http"), std::string::npos) << url;
    }
}

TEST_F(HttpTest, AnOversizedReplyFails) {
    // The reply is 19 bytes long. The body must be empty, not cut to the first 5 bytes.
    HttpRequest::SetMaxBodyBytes(5);
    auto r = Fetch("/hello");
    EXPECT_FALSE(r->succeeded());
    EXPECT_TRUE(r->body().empty());
    EXPECT_NE(r->error().find("longer"), std::string::npos) << r->error();
}

TEST_F(HttpTest, AnAbortedRequestEndsAtOnceAsAFailure) {
    auto r = HttpRequest::Get(server->Url("/slow"), 5);
    r->Abort();
    RunUntil([&] { return r->isDone(); });
    EXPECT_TRUE(r->isDone());
    EXPECT_FALSE(r->succeeded());
    EXPECT_EQ(r->error(), "aborted") << "not the server's late reply";
    HttpRequest::Get(server->Url("/slow"), 5).reset();  // dropped unfinished: abandoned quietly
}

class Fetcher : public engine::Behaviour {
public:
    std::string url;
    std::string body;
    bool finished = false;
    std::thread::id resumedOn;
    engine::Routine Run() {
        // The local pointer lives in the coroutine's frame and keeps the request alive while the
        // routine is suspended.
        auto request = HttpRequest::Get(url, 60);
        co_await request;
        body = request->body();
        resumedOn = std::this_thread::get_id();
        finished = true;
    }

protected:
    void Start() override { StartCoroutine(Run()); }
};

TEST_F(HttpTest, ARoutineWaitingForARequestResumesOnTheMainThread) {
    auto* fetcher = world->CreateObject("WebTime")->AddComponent<Fetcher>();
    // In time although the component already exists, because Start runs only once the world ticks.
    fetcher->url = server->Url("/hello");
    RunUntil([&] { return fetcher->finished; });
    ASSERT_TRUE(fetcher->finished);
    EXPECT_EQ(fetcher->body, LocalHttpsServer::kHelloBody);
    // This is the thread that calls Tick in RunUntil.
    EXPECT_EQ(fetcher->resumedOn, std::this_thread::get_id());
}

TEST_F(HttpTest, ReachableWhenTheFirstEndpointsHostResolves) {
    EXPECT_FALSE(engine::Reachability::IsReachable()) << "nothing configured";
    engine::Reachability::SetEndpoints({server->Url("/time"), "https://localhost/"});
    EXPECT_TRUE(engine::Reachability::IsReachable());
    // The text yields no host, and the usable second entry must not make up for it.
    engine::Reachability::SetEndpoints({"not an address", server->Url("/time")});
    EXPECT_FALSE(engine::Reachability::IsReachable()) << "only the first endpoint counts";
    // The .invalid top-level domain is reserved and never resolves.
    engine::Reachability::SetEndpoints({"https://no-such-host.invalid/time"});
    EXPECT_FALSE(engine::Reachability::IsReachable());
}

struct HostCase {
    const char* name;
    const char* url;
    const char* host;
};
void PrintTo(const HostCase& c, std::ostream* os) {
    *os << c.name;
}
// HostOf only parses text, so this suite needs neither server nor world.
class ReachabilityHostTest : public ::testing::TestWithParam<HostCase> {};

TEST_P(ReachabilityHostTest, TakesTheHostOfAWebAddress) {
    EXPECT_EQ(engine::Reachability::HostOf(GetParam().url), GetParam().host);
}

// Port, path, query and IPv6 brackets are stripped; an empty result stands for an address that is
// not http or https.
INSTANTIATE_TEST_SUITE_P(Urls, ReachabilityHostTest,
                         ::testing::Values(HostCase{"WithPort", "https://127.0.0.1:8443/time", "127.0.0.1"},
                                           HostCase{"WithQuery", "http://time.example.invalid/a?b=1",
                                                    "time.example.invalid"},
                                           HostCase{"Ipv6", "https://[::1]:443/", "::1"},
                                           HostCase{"OtherScheme", "ftp://files.example.invalid/", ""},
                                           HostCase{"NoScheme", "127.0.0.1/time", ""}));

}  // namespace
