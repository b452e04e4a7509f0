#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "profile/NetTimeDialog.h"

// The game's clock in network time: one fetch from a public time service gives the network time
// of the device's boot, and from then on now = boot time + seconds since boot, without asking
// the network again. It fetches again when the device clock drifts from that reckoning by more
// than 10 s and on every resume, and after each fetch works out the minutes the player was away.
class WebTime : public engine::Behaviour {
public:
    inline static WebTime* active = nullptr;
    // Network time is known; cleared when a fetch starts and set again when it ends.
    inline static bool GetNetTimeOver = false;
    // Unscaled seconds before the start-up driver next offers the offline popup.
    inline static float OfflineGoldCheckDelayTime = 0;
    // Set once the main scene may be seen, so the loader fades out (`LoadAsyncScene::LoadFinish`).
    inline static bool LoadFinish = false;
    // Offline minutes waiting for the offline reward popup (`OfflineGolldUI::Min`), which consumes them.
    inline static int OfflineMin = 0;

    // The three services, tried in this order: their paths and reply forms; hosts are settings.
    static constexpr const char* TimePaths[3] = {"/rest/api3.do?api=mtop.common.getTimestamp",
                                                 "/getSysTime.do", "/cgi-bin/gts/time5a.pr?a=2"};
    inline static const std::string SettingsPath = "settings/NetworkTime";
    static constexpr float RequestTimeout = 2;
    static constexpr float RetryDelay = 0.5f;
    static constexpr int64_t EarliestTime = 1500000000;  // accepted range of a reply, Unix seconds
    static constexpr int64_t LatestTime = 1999999999;

    int retryTimes = 0;   // attempts left on the current endpoint run out at 2
    int retryInedex = 0;  // endpoint of the next attempt; a success leaves it where it answered
    float deltaTimeMax = 10;
    int year = 0, month = 0, day = 0, hour = 0, min = 0, sec = 0;  // the date endpoint 1 answered
    std::array<std::string, 3> timeURL;
    float OfflineGoldCheckDelayTimeMax = 0.4f;
    float UpdateInterval = 3;
    // The wait and no-network dialog (`UIManager.Active.WifiUI` once the screen layer exists);
    // when unset, the first one in the scene.
    engine::Handle<NetTimeDialog> WifiUI;

    void TimeInit();
    // Current network time in Unix seconds; 0 while none is known.
    int64_t GetNowTimeStamp() const;
    static int64_t GetTimeStamp(std::chrono::system_clock::time_point ts);
    // Whole seconds since the device booted, from the 32-bit tick counter.
    static int64_t GetSystemRunTime();
    engine::Routine GetTime(bool isGetGold);
    void TimeFix();
    void RetryGetTime();
    engine::Routine Update10();
    void UpdateTime();
    bool SplitTime(const std::string& dateTime, int urlIndex);
    void GetOfflineGold(int min);
    // The platform's pause and resume; a resume with a loaded profile refetches the time.
    void OnApplicationPause(bool pause) override;

    // Endpoint addresses: the hosts of the settings file with the paths above; the reachability
    // check follows the first one.
    void SetTimeURLs(const std::array<std::string, 3>& urls);
    static std::array<std::string, 3> LoadTimeURLs();

    // No component, no finished load, no offline minutes, and the run time forgotten.
    static void ResetStatics();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend struct WebTimeTestAccess;
    // Forgets the run time and the network-time answer, as a new run of the game would.
    static void ForgetRunTime();
    NetTimeDialog* Dialog();
    int64_t Drift(int64_t now, int64_t runTime) const;

    int successCount_ = 0;  // fetches that ended well; lets a chain see another one succeed meanwhile
    float requestTimeout_ = RequestTimeout;
    bool clockStarted_ = false;
};
