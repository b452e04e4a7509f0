#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Values of Application::sleepTimeout besides a number of seconds.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

// Application and device services. The front end reads the quit request, frame rate, vertical
// sync and sleep timeout each frame and installs the URL opener.
class Application {
public:
    static void Quit();
    static bool IsQuitRequested();

    static std::string version();     // the build's project version, "1.1.00"
    static std::string identifier();  // "com.lanedefence.game"

    static int targetFrameRate();                         // 45 until set; -1 = unlimited
    static void setTargetFrameRate(int framesPerSecond);  // 0 or below = unlimited
    static int vSyncCount();                              // frames waited per swap, 0 (off, the default) to 4
    static void setVSyncCount(int count);
    static int sleepTimeout();  // seconds, or a SleepTimeout value (SystemSetting until set)
    static void setSleepTimeout(int timeout);

    // Only http:// and https:// addresses with a host and no whitespace or control characters
    // are handed to the opener; refusals are logged. False without an opener.
    static bool OpenURL(std::string_view url);
    static void SetUrlOpener(std::function<bool(const std::string&)> opener);

    // The platform's background (true) and foreground (false) events; the world hands them to every
    // enabled behaviour's OnApplicationPause at the next frame, in order. Repeats are dropped.
    static void PostPause(bool paused);
    static std::vector<bool> TakePauseEvents();
    static bool IsPaused();

    // Milliseconds since boot, suspend included; wraps at 2^32.
    static uint32_t TickCountMs();

    // No quit request, no pause, default frame rate, sync and sleep, no URL opener.
    static void ResetStatics();
};

}  // namespace engine
