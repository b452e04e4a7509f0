#pragma once
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

typedef struct ssl_ctx_st SSL_CTX;

namespace testing_net {

// An HTTPS server on 127.0.0.1 (an ephemeral port) with a certificate made for this run alone.
// Replies: "/hello" 200 with a short text, "/missing" 404, "/slow" waits five seconds before
// answering (or until the server stops). Every connection is closed after one reply.
class LocalHttpsServer {
public:
    LocalHttpsServer();
    ~LocalHttpsServer();
    LocalHttpsServer(const LocalHttpsServer&) = delete;
    LocalHttpsServer& operator=(const LocalHttpsServer&) = delete;

    bool ok() const { return listener_ >= 0 && context_; }
    int port() const { return port_; }
    std::string Url(const std::string& path) const;
    const std::string& certificateFile() const { return certFile_; }  // PEM, trusted by nothing else
    int requestsServed() const { return served_.load(); }

    static constexpr const char* kHelloBody = "hello from the lane";

private:
    void Accept();
    void Serve(int socket);

    SSL_CTX* context_ = nullptr;
    int listener_ = -1;
    int port_ = 0;
    std::filesystem::path dir_;
    std::string certFile_;
    std::atomic<bool> stopping_{false};
    std::atomic<int> served_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    std::thread acceptor_;
    std::vector<std::thread> connections_;
};

}  // namespace testing_net
