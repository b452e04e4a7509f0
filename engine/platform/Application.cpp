/*
 * Keeps process-wide application settings in one static State, checks and forwards web addresses,
 * and reads a boot clock. Quit, frame rate, sync and sleep values are just stored for others to
 * read, while pause changes queue up from PostPause until TakePauseEvents collects them. Only the
 * quit flag is atomic; the other fields have no locking of their own.
 */
#include "engine/platform/Application.h"

#include <curl/curl.h>
#include <strings.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <memory>

#include "engine/core/Log.h"

#ifndef LD_APP_VERSION
#error "LD_APP_VERSION must come from the build (the CMake project version)"
#endif

namespace engine {
namespace {

struct State {
    std::atomic<bool> quitRequested{false};
    int targetFrameRate = 45;
    int vSyncCount = 0;
    int sleepTimeout = SleepTimeout::SystemSetting;
    std::function<bool(const std::string&)> urlOpener;
    bool paused = false;
    std::vector<bool> pauseEvents;
};

// Built on first use, so it is ready even for calls made during static initialization.
State& state() {
    static State s;
    return s;
}

bool StartsWithNoCase(std::string_view text, std::string_view lowerPrefix) {
    // Only the text is lowered, so the prefix must already be lower case. The length test comes
    // first because std::equal would otherwise read past a short text.
    return text.size() >= lowerPrefix.size() &&
           std::equal(lowerPrefix.begin(), lowerPrefix.end(), text.begin(),
                      [](char p, char t) { return p == (t >= 'A' && t <= 'Z' ? char(t - 'A' + 'a') : t); });
}

bool HasWhitespaceOrControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass for control
        // characters without this cast.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

// libcurl reads "https:///x" as host "x"; the address itself must carry the host right after "//".
bool AuthorityHasHost(std::string_view url) {
    // Needs "//" in the address, which OpenURL's scheme test ensures before calling.
    std::string_view rest = url.substr(url.find("//") + 2);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    return !authority.empty() && authority.front() != ':';
}

// Scheme and host as libcurl reads them; a host is required.
bool HasWebSchemeAndHost(const std::string& url) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), &curl_url_cleanup);
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return false;
    char* scheme = nullptr;
    char* host = nullptr;
    // The second read is skipped if the first fails, so either string can stay null; ok therefore
    // guards the comparisons below.
    bool ok = curl_url_get(handle.get(), CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
              curl_url_get(handle.get(), CURLUPART_HOST, &host, 0) == CURLUE_OK;
    ok = ok && (strcasecmp(scheme, "http") == 0 || strcasecmp(scheme, "https") == 0) && *host != '\0';
    // These strings belong to the caller, not to the handle, and need curl_free on success and
    // failure alike.
    curl_free(scheme);
    curl_free(host);
    return ok;
}

}  // namespace

void Application::Quit() {
    state().quitRequested = true;
}
bool Application::IsQuitRequested() {
    return state().quitRequested;
}
// Repeats the defaults from State by hand, so a new field or a changed default has to be entered
// in both places.
void Application::ResetStatics() {
    State& s = state();
    s.quitRequested = false;
    s.targetFrameRate = 45;
    s.vSyncCount = 0;
    s.sleepTimeout = SleepTimeout::SystemSetting;
    s.urlOpener = nullptr;
    s.paused = false;
    s.pauseEvents.clear();
}

std::string Application::version() {
    return LD_APP_VERSION;
}
std::string Application::identifier() {
    return "com.lanedefence.game";
}

int Application::targetFrameRate() {
    return state().targetFrameRate;
}
void Application::setTargetFrameRate(int framesPerSecond) {
    state().targetFrameRate = framesPerSecond > 0 ? framesPerSecond : -1;  // 0 would mean an endless frame
}

int Application::vSyncCount() {
    return state().vSyncCount;
}
void Application::setVSyncCount(int count) {
    state().vSyncCount = std::clamp(count, 0, 4);
}

int Application::sleepTimeout() {
    return state().sleepTimeout;
}
void Application::setSleepTimeout(int timeout) {
    state().sleepTimeout = timeout;
}

bool Application::OpenURL(std::string_view url) {
    const std::string address(url);
    const bool web = StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
    // The order matters: the scheme test runs first because AuthorityHasHost depends on it, and
    // libcurl parses only what passed the text checks.
    if (!web || HasWhitespaceOrControl(url) || !AuthorityHasHost(url) || !HasWebSchemeAndHost(address)) {
        std::string shown = address;
        // Keeps the refusal on one log line: a line break inside the address shows as '?'.
        std::replace_if(
            shown.begin(), shown.end(),
            [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, '?');
        Log::Warning("Application::OpenURL: refused '" + shown + "'");
        return false;
    }
    const auto opener = state().urlOpener;  // a copy: the opener may replace itself
    if (!opener) {
        Log::Warning("Application::OpenURL: no URL opener; not opened: " + address);
        return false;
    }
    return opener(address);
}

void Application::SetUrlOpener(std::function<bool(const std::string&)> opener) {
    state().urlOpener = std::move(opener);
}

void Application::PostPause(bool paused) {
    // Compares with the last posted state, not the last one collected, so queued events alternate:
    // true, true, false queues true, false.
    if (paused == state().paused) return;
    state().paused = paused;
    state().pauseEvents.push_back(paused);
}

std::vector<bool> Application::TakePauseEvents() {
    std::vector<bool> events;
    // The swap empties the queue, so each event is handed out once; the paused flag stays as it
    // is.
    events.swap(state().pauseEvents);
    return events;
}

bool Application::IsPaused() {
    return state().paused;
}

uint32_t Application::TickCountMs() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    // Summed in 64 bits, then cut to 32: 4294967300 ms reads as 4. Unsigned subtraction of two
    // readings still gives the right gap across one wrap.
    return uint32_t(uint64_t(now.tv_sec) * 1000u + uint64_t(now.tv_nsec) / 1000000u);
}

}  // namespace engine
