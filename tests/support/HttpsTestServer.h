#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

typedef struct ssl_ctx_st SSL_CTX;

namespace testsupport {

// An HTTPS server on 127.0.0.1 (an ephemeral port) with a self-signed certificate made for this
// run alone, answering each path from a script the test sets. Tests trust `certificateFile()`.
class HttpsTestServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        double delaySeconds = 0;  // wait before answering
        bool silent = false;      // never answer; the connection stays open until the server stops
    };
    struct Request {
        std::string path;
        std::chrono::steady_clock::time_point at;
    };

    HttpsTestServer();
    ~HttpsTestServer();
    HttpsTestServer(const HttpsTestServer&) = delete;
    HttpsTestServer& operator=(const HttpsTestServer&) = delete;

    bool ok() const { return listener_ >= 0 && context_; }
    std::string Host() const;  // "https://127.0.0.1:<port>"
    std::string Url(const std::string& path) const { return Host() + path; }
    int port() const { return port_; }
    const std::string& certificateFile() const { return certFile_; }

    // Replies for a path, in order; the last one repeats. Unscripted paths answer 404.
    void Script(const std::string& path, std::vector<Reply> replies);
    void Reset();  // forget scripts and requests
    std::vector<Request> Requests() const;
    std::vector<std::string> RequestedPaths() const;

private:
    void Accept();
    void Serve(int socket);
    Reply Next(const std::string& path);

    SSL_CTX* context_ = nullptr;
    int listener_ = -1;
    int port_ = 0;
    std::filesystem::path dir_;
    std::string certFile_;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::map<std::string, std::deque<Reply>> scripts_;
    std::vector<Request> requests_;
    std::thread acceptor_;
    std::vector<std::thread> connections_;
};

}  // namespace testsupport
