#pragma once
#include <filesystem>
#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine's own log: stderr ("[info] ...", "[warning] ...", "[error] ..."), an optional file,
// and listeners. Safe to call from any thread; listeners run on the thread that logged.
class Log {
public:
    using Listener = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);

    // Every line is also appended to this file; an empty path closes it.
    static void SetFile(const std::filesystem::path& file);
    static void SetEchoToStderr(bool echo);

    // Listeners may subscribe and unsubscribe (themselves included) from inside a callback.
    // A message logged from inside a callback is written out but not handed to listeners again.
    static int Subscribe(Listener listener);  // 0 for an empty listener
    static void Unsubscribe(int id);

    // No file, echo on. Listeners stay: each belongs to its subscriber.
    static void ResetStatics();
};

}  // namespace engine
