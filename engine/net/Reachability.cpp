/*
 * Judges the network by looking up the host name of the first configured endpoint. SetEndpoints
 * and Endpoints share one list behind a mutex, HostOf extracts the name, and IsReachable resolves
 * it on a separate thread and waits a limited time. No connection to the host is made.
 */
#include "engine/net/Reachability.h"

#include <curl/curl.h>
#include <netdb.h>
#include <sys/socket.h>
#include <sys/types.h>

#include <chrono>
#include <future>
#include <mutex>
#include <thread>

namespace engine {
namespace {

constexpr auto kResolveLimit = std::chrono::seconds(1);

struct Config {
    std::mutex mutex;
    std::vector<std::string> endpoints;
};

Config& config() {
    static Config c;
    return c;
}

}  // namespace

void Reachability::SetEndpoints(std::vector<std::string> urls) {
    Config& c = config();
    std::lock_guard lock(c.mutex);
    c.endpoints = std::move(urls);
}

std::vector<std::string> Reachability::Endpoints() {
    Config& c = config();
    std::lock_guard lock(c.mutex);
    return c.endpoints;
}

std::string Reachability::HostOf(const std::string& url) {
    CURLU* u = curl_url();
    if (!u) return {};
    std::string host;
    char* scheme = nullptr;
    char* part = nullptr;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        (std::string(scheme) == "http" || std::string(scheme) == "https") &&
        curl_url_get(u, CURLUPART_HOST, &part, 0) == CURLUE_OK) {
        host = part;
        // Curl returns an IPv6 host in square brackets, which getaddrinfo does not accept.
        if (host.size() > 2 && host.front() == '[' && host.back() == ']')
            host = host.substr(1, host.size() - 2);
    }
    // Both pointers start as null, and curl_free ignores null, so this also holds when the chain
    // above stopped early.
    curl_free(scheme);
    curl_free(part);
    curl_url_cleanup(u);
    return host;
}

bool Reachability::IsReachable() {
    const std::vector<std::string> endpoints = Endpoints();
    if (endpoints.empty()) return false;
    const std::string host = HostOf(endpoints.front());
    if (host.empty()) return false;
    // The resolver cannot be given a time limit, so it runs apart; a late answer is dropped.
    std::promise<bool> answer;
    std::future<bool> resolved = answer.get_future();
    // The thread owns its copy of the host and the promise, so it can outlive this call.
    std::thread([host, answer = std::move(answer)]() mutable {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        const bool ok = getaddrinfo(host.c_str(), nullptr, &hints, &found) == 0 && found;
        if (found) freeaddrinfo(found);
        answer.set_value(ok);
    }).detach();
    // get() runs only when the answer is ready; otherwise it would block past the limit.
    return resolved.wait_for(kResolveLimit) == std::future_status::ready && resolved.get();
}

}  // namespace engine
