/*
 * Formats each message once, writes it to stderr and the open file under one mutex, then hands it
 * to listeners with the mutex released. The output settings and subscriptions sit in a single
 * shared state, while the dispatching flag belongs to each thread. Listeners are called from a
 * copy of the list, so they can change subscriptions while a message is being delivered.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
namespace {

struct Subscription {
    int id;
    std::shared_ptr<const Log::Listener> listener;  // shared so a callback survives its own unsubscribe
};

struct State {
    std::mutex mutex;
    std::ofstream file;
    bool echo = true;
    int nextId = 1;
    std::vector<Subscription> subscriptions;
};

// Built on first use, so code that logs during static initialization finds it ready.
State& state() {
    static State s;
    return s;
}

thread_local bool dispatching = false;  // stops a listener that logs from recursing forever

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "[info] ";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
    }
    return "[error] ";
}

bool IsSubscribed(State& s, int id) {
    std::lock_guard lock(s.mutex);
    for (const auto& sub : s.subscriptions)
        if (sub.id == id) return true;
    return false;
}

void Write(LogLevel level, std::string_view message) {
    State& s = state();
    std::vector<Subscription> snapshot;
    {
        std::lock_guard lock(s.mutex);
        std::string line = Prefix(level);
        line.append(message);
        line.push_back('\n');
        if (s.echo) {
            std::fwrite(line.data(), 1, line.size(), stderr);
            std::fflush(stderr);
        }
        if (s.file.is_open()) s.file << line << std::flush;  // flushed so a crash keeps the last lines
        // A message logged by a listener leaves the snapshot empty and returns below before the
        // guard is made. A nested guard would clear the flag while the outer delivery is still
        // running.
        if (!dispatching) snapshot = s.subscriptions;
    }
    if (snapshot.empty()) return;
    struct Dispatching {
        Dispatching() { dispatching = true; }
        ~Dispatching() { dispatching = false; }  // also when a listener throws
    } guard;
    // Each id is checked again just before its call, so a listener removed earlier in this
    // delivery is skipped. The check drops the lock before the listener runs, because std::mutex
    // is not recursive and the listener may log or subscribe.
    for (const auto& sub : snapshot)
        if (IsSubscribed(s, sub.id)) (*sub.listener)(level, message);
}

}  // namespace

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::SetFile(const std::filesystem::path& file) {
    State& s = state();
    bool failed = false;
    {
        std::lock_guard lock(s.mutex);
        if (s.file.is_open()) s.file.close();
        s.file.clear();
        if (!file.empty()) {
            s.file.open(file, std::ios::out | std::ios::app | std::ios::binary);
            failed = !s.file.is_open();
        }
    }
    // Sent after the lock is released, since Write takes the same mutex. With no file open, the
    // warning can still reach stderr and the listeners.
    if (failed) Warning("Cannot open log file " + file.string());
}

void Log::ResetStatics() {
    SetFile({});
    SetEchoToStderr(true);
}

void Log::SetEchoToStderr(bool echo) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

int Log::Subscribe(Listener listener) {
    if (!listener) return 0;
    State& s = state();
    std::lock_guard lock(s.mutex);
    // Ids start at 1, leaving 0 to mean that nothing was subscribed.
    int id = s.nextId++;
    s.subscriptions.push_back({id, std::make_shared<const Listener>(std::move(listener))});
    return id;
}

void Log::Unsubscribe(int id) {
    State& s = state();
    std::shared_ptr<const Listener> released;  // destroyed after the lock, in case its captures log
    std::lock_guard lock(s.mutex);
    for (auto it = s.subscriptions.begin(); it != s.subscriptions.end(); ++it)
        if (it->id == id) {
            released = std::move(it->listener);
            s.subscriptions.erase(it);
            break;
        }
}

}  // namespace engine
