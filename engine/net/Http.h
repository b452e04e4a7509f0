#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "engine/routine/Routine.h"

namespace engine {

struct HttpTransfer;

// One HTTP(S) GET, carried out on the engine's network thread. A routine waits for it with
// `co_await request;` and resumes on the main thread once it is done. Only http and https
// addresses are accepted; server certificates are always checked.
class HttpRequest final : public AsyncOperation {
public:
    static std::shared_ptr<HttpRequest> Get(const std::string& url, float timeoutSeconds);
    ~HttpRequest() override;  // an unfinished transfer is abandoned

    bool isDone() const override;  // safe from any thread
    // The rest answers once isDone() is true (before that: failure, 0 and empty text).
    bool succeeded() const;  // a reply with a 2xx status arrived in time
    bool timedOut() const;
    int status() const;  // the reply's HTTP status, 0 when none arrived
    const std::string& body() const;
    const std::string& error() const;  // empty on success
    const std::string& url() const { return url_; }

    void Abort();  // ends the transfer as a failure

    // Settings for every later request.
    // A PEM file of certificates trusted in addition to the system's ("" to drop it); for
    // servers with their own certificate authority, such as a local test server.
    static void SetExtraCaFile(const std::string& pemPath);
    static void SetMaxBodyBytes(size_t bytes);  // a longer reply fails; default 1 MiB

private:
    HttpRequest(std::string url, std::shared_ptr<HttpTransfer> transfer);
    bool Finished() const;

    std::string url_;
    std::shared_ptr<HttpTransfer> transfer_;
};

}  // namespace engine
