#pragma once
#include <functional>
#include <string>
#include <string_view>

// The game's diagnostic sink: every line goes to the engine log (its file, and stderr while the log
// echoes there), errors at error level; tests may also listen to assert on them.
class SettingLog {
public:
    static inline const std::string Path = "UI/UIPrefab/ScrollView/Setting_Log";

    static void Log(std::string_view LogString);
    static void LogError(std::string_view LogString);

    using Listener = std::function<void(bool isError, std::string_view line)>;
    static void ResetStatics() { SetListener(nullptr); }

private:
    friend struct SettingLogTestAccess;
    // Every line goes to the listener; an empty listener drops lines again.
    static void SetListener(Listener listener);
};
