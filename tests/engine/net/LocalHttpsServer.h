#pragma once
#include "HttpsTestServer.h"

namespace testing_net {

// The engine's HTTPS test server: "/hello" answers 200 with a short text, "/slow" waits five
// seconds before answering (or until the server stops), anything else 404.
class LocalHttpsServer : public testsupport::HttpsTestServer {
public:
    LocalHttpsServer() {
        Script("/hello", {{200, kHelloBody}});
        Script("/slow", {{200, "too late", 5.0}});
    }
    static constexpr const char* kHelloBody = "hello from the lane";
};

}  // namespace testing_net
