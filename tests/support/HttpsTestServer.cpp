/*
 * Runs a small TLS server on the loopback address for tests. The constructor makes a key and
 * certificate, saves the certificate as PEM, opens a listener and starts the accepting thread.
 * Each connection then gets a thread of its own, which reads one request, records it, takes the
 * path's next scripted reply and closes. One mutex guards the scripts, the request log and, while
 * the acceptor runs, the thread list; the stop flag and the condition variable cut delayed replies
 * short at destruction.
 */
#include "HttpsTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdio>

namespace testsupport {
namespace {

bool AddExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The certificate is passed as both issuer and subject because it signs itself.
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) return false;
    // X509_add_ext stores a copy, so the extension is freed here whether or not it was added.
    const bool ok = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return ok;
}

// Self-signed for 127.0.0.1, valid for an hour around now.
X509* MakeCertificate(EVP_PKEY* key) {
    X509* cert = X509_new();
    // The field counts from zero: 2 means X.509 version 3, which extensions need.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    // The issuer name is a copy of the subject, so the subject must be complete before this line.
    X509_set_issuer_name(cert, name);
    // Signing comes last because the signature covers the names, dates and extensions set before
    // it. Clients that connect by address match it against the IP entry of the alternative name.
    if (!AddExtension(cert, NID_basic_constraints, "critical,CA:TRUE") ||
        !AddExtension(cert, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost") ||
        X509_sign(cert, key, EVP_sha256()) == 0) {
        X509_free(cert);
        return nullptr;
    }
    return cert;
}

void WriteAll(SSL* ssl, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const int n = SSL_write(ssl, text.data() + done, int(text.size() - done));
        // The client has gone or the connection failed; the rest of the reply is dropped and the
        // caller goes on to close.
        if (n <= 0) return;
        done += size_t(n);
    }
}

// Content-Length counts bytes, not characters. Connection: close matches Serve, which handles one
// request per connection.
std::string Response(int status, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Error") +
           "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace

HttpsTestServer::HttpsTestServer() {
    signal(SIGPIPE, SIG_IGN);  // a client that gave up must not end the test run
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = key ? MakeCertificate(key) : nullptr;
    // Leaving here keeps the listener at -1 and the context null, so ok() is false and the
    // destructor has no thread to join.
    if (!cert) {
        EVP_PKEY_free(key);
        return;
    }
    static std::atomic<int> made{0};
    // The process id separates parallel test runs and the counter separates servers within one
    // run, as in "ld_https_4242_0" and then "ld_https_4242_1".
    dir_ = std::filesystem::temp_directory_path() /
           ("ld_https_" + std::to_string(getpid()) + "_" + std::to_string(made++));
    std::filesystem::create_directories(dir_);
    certFile_ = (dir_ / "server.pem").string();
    if (FILE* f = std::fopen(certFile_.c_str(), "w")) {
        PEM_write_X509(f, cert);
        std::fclose(f);
    }
    context_ = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(context_, cert);
    SSL_CTX_use_PrivateKey(context_, key);
    // With tickets and the session cache off, a later connection cannot resume an earlier one and
    // makes a full handshake.
    SSL_CTX_set_options(context_, SSL_OP_NO_TICKET);
    SSL_CTX_set_session_cache_mode(context_, SSL_SESS_CACHE_OFF);
    // The context holds its own references to both, so the local ones can go.
    X509_free(cert);
    EVP_PKEY_free(key);

    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads the choice back into addr.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        listen(listener_, 16) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        if (listener_ >= 0) close(listener_);
        listener_ = -1;
        return;
    }
    port_ = ntohs(addr.sin_port);
    acceptor_ = std::thread([this] { Accept(); });
}

HttpsTestServer::~HttpsTestServer() {
    {
        // Setting the flag under the mutex keeps a Serve thread from missing the wake-up between
        // checking the flag and going to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // The acceptor must end first: it appends to the thread list that the next line walks without
    // a lock. The listener and the context outlive the threads that use them.
    if (acceptor_.joinable()) acceptor_.join();
    for (auto& t : connections_) t.join();
    if (listener_ >= 0) close(listener_);
    SSL_CTX_free(context_);
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
}

std::string HttpsTestServer::Host() const {
    return "https://127.0.0.1:" + std::to_string(port_);
}

void HttpsTestServer::Script(const std::string& path, std::vector<Reply> replies) {
    std::lock_guard lock(mutex_);
    scripts_[path] = std::deque<Reply>(replies.begin(), replies.end());
}

void HttpsTestServer::Reset() {
    std::lock_guard lock(mutex_);
    scripts_.clear();
    requests_.clear();
}

std::vector<HttpsTestServer::Request> HttpsTestServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<std::string> HttpsTestServer::RequestedPaths() const {
    std::vector<std::string> paths;
    for (const Request& r : Requests()) paths.push_back(r.path);
    return paths;
}

HttpsTestServer::Reply HttpsTestServer::Next(const std::string& path) {
    std::lock_guard lock(mutex_);
    // Requests without a script are recorded too. For a script of A then B, successive calls
    // return A, B, B, because the last reply is never popped.
    requests_.push_back({path, std::chrono::steady_clock::now()});
    auto it = scripts_.find(path);
    if (it == scripts_.end() || it->second.empty()) return Reply{404, "nothing here"};
    Reply reply = it->second.front();
    if (it->second.size() > 1) it->second.pop_front();
    return reply;
}

void HttpsTestServer::Accept() {
    while (!stopping_) {
        pollfd p{listener_, POLLIN, 0};
        // The timeout makes the loop look at the stop flag about every 50 ms; the condition
        // variable cannot wake a poll.
        if (poll(&p, 1, 50) <= 0) continue;
        const int s = accept(listener_, nullptr, nullptr);
        if (s < 0) continue;
        timeval limit{5, 0};  // a silent client cannot hold a connection for ever
        setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        std::lock_guard lock(mutex_);
        connections_.emplace_back([this, s] { Serve(s); });
    }
}

void HttpsTestServer::Serve(int socket) {
    SSL* ssl = SSL_new(context_);
    SSL_set_fd(ssl, socket);
    if (SSL_accept(ssl) == 1) {
        std::string request;
        char buffer[1024];
        // Reading stops at the blank line that ends the headers, or once 16384 bytes have come in.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
            const int n = SSL_read(ssl, buffer, sizeof buffer);
            if (n <= 0) break;
            request.append(buffer, size_t(n));
        }
        // For "GET /a HTTP/1.1" the first space is at 3, so start is 4; the next is at 6, which
        // leaves the two characters "/a".
        const size_t start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        const Reply reply = Next(path);
        if (reply.silent || reply.delaySeconds > 0) {
            std::unique_lock lock(mutex_);
            const auto wait = reply.silent ? std::chrono::duration<double>(3600)
                                           : std::chrono::duration<double>(reply.delaySeconds);
            // The wait releases the mutex, so other connections are answered meanwhile, and it
            // ends early when the server stops.
            wake_.wait_for(lock, wait, [this] { return stopping_.load(); });
        }
        if (!stopping_ && !reply.silent) WriteAll(ssl, Response(reply.status, reply.body));
        SSL_shutdown(ssl);
    }
    SSL_free(ssl);
    close(socket);
}

}  // namespace testsupport
