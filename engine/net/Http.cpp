/*
 * Carries out HTTP GET requests on one background thread around a curl multi handle.
 * HttpRequest::Get copies the settings into an HttpTransfer and submits it to HttpWorker, whose
 * Run loop starts, drives and completes transfers. The request and the worker share the transfer
 * through shared_ptr, so either may let go first. Result fields have no lock: the network thread
 * writes them and calls Finish last, and the getters check Finished before reading. Aborting just
 * sets a flag that the loop acts on later.
 */
#include "engine/net/Http.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

// Shared by the main thread and the network thread. The network thread writes the results and
// then sets `done`; the main thread reads them only after seeing `done`.
struct HttpTransfer {
    std::string url;
    long timeoutMs = 0;
    std::string caFile;
    size_t maxBody = 0;

    std::atomic<bool> done{false};
    std::atomic<bool> cancelled{false};
    bool ok = false;
    bool timedOut = false;
    int status = 0;
    std::string body;
    std::string error;

    // Must be the last write to a transfer: the release store makes all earlier writes visible to
    // a thread that sees done as true.
    void Finish() { done.store(true, std::memory_order_release); }
};

namespace {

struct Settings {
    std::mutex mutex;
    std::string caFile;
    size_t maxBody = size_t(1) << 20;
};

Settings& settings() {
    static Settings s;
    return s;
}

bool IsWebAddress(const std::string& url) {
    std::string head = url.substr(0, 8);
    std::transform(head.begin(), head.end(), head.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

// The one network thread: a curl multi handle, woken when requests arrive or are abandoned.
class HttpWorker {
public:
    static HttpWorker& Instance() {
        static HttpWorker worker;
        return worker;
    }
    // Goes through running_ instead of Instance(), so an abort does not create the worker and its
    // thread just to wake it.
    static void WakeIfRunning() {
        if (HttpWorker* w = running_.load()) curl_multi_wakeup(w->multi_);
    }

    void Submit(std::shared_ptr<HttpTransfer> t) {
        {
            std::lock_guard lock(mutex_);
            pending_.push_back(std::move(t));
        }
        curl_multi_wakeup(multi_);
    }

private:
    // Curl keeps raw pointers to this object and its error buffer, so it must stay at one address
    // until the easy handle is cleaned up. That is why active_ holds unique_ptrs: growing the
    // vector moves the pointers, not the objects.
    struct Active {
        std::shared_ptr<HttpTransfer> transfer;
        CURL* easy = nullptr;
        bool tooLarge = false;
        char errorBuffer[CURL_ERROR_SIZE] = {};
    };

    HttpWorker() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
        // Started in the constructor body, once every member is initialised and multi_ exists,
        // because Run uses them right away.
        thread_ = std::thread([this] { Run(); });
        running_.store(this);
    }

    ~HttpWorker() {
        running_.store(nullptr);
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        curl_multi_wakeup(multi_);
        // After the join this thread alone uses active_ and pending_. Whatever is left is finished
        // as a failure so that nobody waits on it forever, and the easy handles go before the
        // multi handle they belong to.
        thread_.join();
        for (auto& a : active_) End(*a, "the network thread stopped");
        for (auto& t : pending_) {
            t->error = "the network thread stopped";
            t->Finish();
        }
        curl_multi_cleanup(multi_);
        curl_global_cleanup();
    }

    static size_t OnData(char* data, size_t size, size_t count, void* user) {
        auto* a = static_cast<Active*>(user);
        const size_t n = size * count;
        // A body of exactly maxBody bytes is accepted; one more byte fails. tooLarge lets Complete
        // report the length instead of curl's general write error.
        if (a->transfer->body.size() + n > a->transfer->maxBody) {
            a->tooLarge = true;
            return 0;  // stops the transfer
        }
        a->transfer->body.append(data, n);
        return n;
    }

    // Curl calls this while setting up TLS for a connection. The file is added to the store
    // already there, so the usual certificates still count; a file that cannot be loaded fails the
    // transfer.
    static CURLcode AddCertificates(CURL*, void* sslContext, void* user) {
        auto* a = static_cast<Active*>(user);
        X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
        if (!store || X509_STORE_load_file(store, a->transfer->caFile.c_str()) != 1)
            return CURLE_SSL_CACERT_BADFILE;
        return CURLE_OK;
    }

    void Start(std::shared_ptr<HttpTransfer> t) {
        auto a = std::make_unique<Active>();
        a->transfer = std::move(t);
        a->easy = curl_easy_init();
        CURL* e = a->easy;
        if (!e) {
            a->transfer->error = "cannot start a transfer";
            a->transfer->Finish();
            return;
        }
        curl_easy_setopt(e, CURLOPT_URL, a->transfer->url.c_str());
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        // Keeps curl from using signals for timeouts, which does not work well in a program with
        // threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, a->transfer->timeoutMs);
        // Curl's own connect limit is 300 seconds, which would cut in before a longer timeout; Get
        // allows up to 600.
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, a->transfer->timeoutMs);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        // A resumed session must not stand in for checking the certificate against today's trust.
        curl_easy_setopt(e, CURLOPT_SSL_SESSIONID_CACHE, 0L);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, a->errorBuffer);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpWorker::OnData);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, a.get());
        if (!a->transfer->caFile.empty()) {
            curl_easy_setopt(e, CURLOPT_SSL_CTX_FUNCTION, &HttpWorker::AddCertificates);
            curl_easy_setopt(e, CURLOPT_SSL_CTX_DATA, a.get());
            curl_easy_setopt(e, CURLOPT_CA_CACHE_TIMEOUT, 0L);  // the extra trust stays with this request
        }
        // On failure the handle never joined the multi handle, so it is cleaned up directly and
        // does not enter active_.
        if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
            curl_easy_cleanup(e);
            a->transfer->error = "cannot start a transfer";
            a->transfer->Finish();
            return;
        }
        active_.push_back(std::move(a));
    }

    void End(Active& a, const std::string& failure) {
        curl_multi_remove_handle(multi_, a.easy);
        curl_easy_cleanup(a.easy);
        // A null handle marks the entry for the erase_if in Run. Erasing here would upset the loop
        // that is calling.
        a.easy = nullptr;
        a.transfer->ok = false;
        a.transfer->error = failure;
        a.transfer->Finish();
    }

    void Complete(Active& a, CURLcode result) {
        HttpTransfer& t = *a.transfer;
        long code = 0;
        // Read before the cleanup below destroys the handle. It stays 0 when no reply arrived.
        curl_easy_getinfo(a.easy, CURLINFO_RESPONSE_CODE, &code);
        t.status = int(code);
        if (result == CURLE_OK) {
            // A 404 is a completed transfer for curl, but ends here with ok false, the error "HTTP
            // status 404" and its body kept. Transfers that curl itself reports as failed lose
            // their partial body below.
            t.ok = code >= 200 && code < 300;
            if (!t.ok) t.error = "HTTP status " + std::to_string(code);
        } else {
            t.timedOut = result == CURLE_OPERATION_TIMEDOUT;
            if (a.tooLarge)
                t.error = "the reply is longer than " + std::to_string(t.maxBody) + " bytes";
            else
                t.error = a.errorBuffer[0] ? a.errorBuffer : curl_easy_strerror(result);
            t.body.clear();
        }
        curl_multi_remove_handle(multi_, a.easy);
        curl_easy_cleanup(a.easy);
        a.easy = nullptr;
        t.Finish();
    }

    void Run() {
        for (;;) {
            std::vector<std::shared_ptr<HttpTransfer>> incoming;
            {
                std::lock_guard lock(mutex_);
                if (stop_) return;
                // The lock covers just the swap, so Submit does not wait while transfers are being
                // started.
                incoming.swap(pending_);
            }
            // Starting comes before the cancel check, so a request aborted while still pending is
            // also finished, with the error "aborted".
            for (auto& t : incoming) Start(std::move(t));
            for (auto& a : active_)
                if (a->transfer->cancelled.load()) End(*a, "aborted");
            std::erase_if(active_, [](const std::unique_ptr<Active>& a) { return !a->easy; });

            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                for (auto& a : active_)
                    if (a->easy == msg->easy_handle) {
                        // The result is passed by value, since the message is no longer valid once
                        // Complete removes the handle.
                        Complete(*a, msg->data.result);
                        break;
                    }
            }
            std::erase_if(active_, [](const std::unique_ptr<Active>& a) { return !a->easy; });
            // Sleeps up to 1000 ms when idle and 50 ms with transfers under way, less if a socket
            // or a wakeup calls. A wakeup sent before the poll begins makes it return at once, so
            // a Submit right after the swap is not left waiting.
            curl_multi_poll(multi_, nullptr, 0, active_.empty() ? 1000 : 50, nullptr);
        }
    }

    static inline std::atomic<HttpWorker*> running_{nullptr};
    // Guards pending_ and stop_.
    std::mutex mutex_;
    std::vector<std::shared_ptr<HttpTransfer>> pending_;
    bool stop_ = false;
    CURLM* multi_ = nullptr;
    std::thread thread_;
    std::vector<std::unique_ptr<Active>> active_;  // network thread only
};

}  // namespace

HttpRequest::HttpRequest(std::string url, std::shared_ptr<HttpTransfer> transfer)
    : url_(std::move(url)), transfer_(std::move(transfer)) {}

std::shared_ptr<HttpRequest> HttpRequest::Get(const std::string& url, float timeoutSeconds) {
    auto t = std::make_shared<HttpTransfer>();
    t->url = url;
    // The lower bound matters because curl reads a timeout of 0 as no limit: 0 or a negative value
    // becomes 1 ms, 2.5 becomes 2500 ms. NaN and infinity become 600 seconds.
    const double seconds =
        std::isfinite(timeoutSeconds) ? std::clamp(double(timeoutSeconds), 0.001, 600.0) : 600.0;
    t->timeoutMs = long(std::lround(seconds * 1000));
    {
        Settings& s = settings();
        std::lock_guard lock(s.mutex);
        t->caFile = s.caFile;
        t->maxBody = s.maxBody;
    }
    // The constructor is private, so make_shared cannot be used. The request takes its share of
    // the transfer before Submit moves t away.
    std::shared_ptr<HttpRequest> request(new HttpRequest(url, t));
    if (!IsWebAddress(url)) {
        t->error = "only http and https addresses are allowed";
        // A refused address gives a request that is already done, so callers handle it like any
        // failed one.
        t->Finish();
        Log::Warning("Refused a web request to " + url);
        return request;
    }
    HttpWorker::Instance().Submit(std::move(t));
    return request;
}

HttpRequest::~HttpRequest() {
    if (!Finished()) Abort();
}

bool HttpRequest::Finished() const {
    // Pairs with the release store in Finish; the plain result fields may be read only after this
    // returns true.
    return transfer_->done.load(std::memory_order_acquire);
}

bool HttpRequest::isDone() const {
    return Finished();
}

bool HttpRequest::succeeded() const {
    return Finished() && transfer_->ok;
}

bool HttpRequest::timedOut() const {
    return Finished() && transfer_->timedOut;
}

int HttpRequest::status() const {
    return Finished() ? transfer_->status : 0;
}

const std::string& HttpRequest::body() const {
    static const std::string kNone;
    return Finished() ? transfer_->body : kNone;
}

const std::string& HttpRequest::error() const {
    static const std::string kNone;
    return Finished() ? transfer_->error : kNone;
}

void HttpRequest::Abort() {
    if (Finished()) return;
    // The request is not done yet on return; the network thread finishes it. A reply that
    // completes before the flag is noticed still counts.
    transfer_->cancelled.store(true);
    HttpWorker::WakeIfRunning();
}

void HttpRequest::SetExtraCaFile(const std::string& pemPath) {
    Settings& s = settings();
    std::lock_guard lock(s.mutex);
    s.caFile = pemPath;
}

void HttpRequest::SetMaxBodyBytes(size_t bytes) {
    Settings& s = settings();
    std::lock_guard lock(s.mutex);
    s.maxBody = bytes;
}

}  // namespace engine
