/*
 * Keeps network time as a stored boot time plus the system run time, so the current time can be
 * told between fetches. TimeInit, a return from pause or a large drift starts GetTime, which asks
 * one endpoint, lets SplitTime read and store the answer, and retries through new coroutines on
 * failure. A success then settles the time since the last reward. GetNetTimeOver is false while a
 * fetch is pending, and Update10 leaves the stored times alone until it is true again.
 */
#include "profile/WebTime.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string_view>

#include "data/Global.h"
#include "data/SettingLog.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/Http.h"
#include "engine/net/Reachability.h"
#include "engine/resource/Resources.h"
#include "profile/Achievment.h"
#include "profile/DataManager.h"
#include "profile/DeviceClock.h"
#include "profile/PlayerDataSave.h"

namespace {

constexpr size_t LoggedReplyMax = 512;  // a reply is tiny; a huge one must not flood the log
const std::string Endpoint0Mark = "SUCCESS::接口调用成功";
const std::string Endpoint1Mark = "sysTime2";

// The tick counter's wraps seen in this run: the 32-bit counter starts again after 49.7 days.
struct RunTimeState {
    // False until the first reading, when there is no earlier tick to compare with.
    bool seen = false;
    uint32_t lastTick = 0;
    int64_t wraps = 0;
};

RunTimeState& runTime() {
    static RunTimeState s;
    return s;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// An integer as the services write it: blanks around it allowed, an optional sign, digits only.
template <class I>
std::optional<I> ReadNumber(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    // from_chars takes a minus sign but not a plus, so the plus is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    I value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Leftover characters or an overflow refuse the whole text: "12a" gives none, not 12.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// In UTF-8 the bytes after a character's first have the form 10xxxxxx, so the top two bits tell
// them apart.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The last n characters of a UTF-8 text, none when it has fewer.
std::optional<std::string_view> LastChars(std::string_view text, size_t n) {
    // Walks back from the end, passing each character's continuation bytes to its first byte, so
    // the cut never falls inside a character.
    size_t pos = text.size();
    for (size_t count = 0; count < n; ++count) {
        if (pos == 0) return std::nullopt;
        --pos;
        while (pos > 0 && IsContinuationByte(text[pos])) --pos;
    }
    return text.substr(pos);
}

// The offset just past the first n characters, none when the text has fewer.
std::optional<size_t> SkipChars(std::string_view text, size_t n) {
    size_t pos = 0;
    for (size_t count = 0; count < n; ++count) {
        // Checked before each step, so a text of exactly n characters still gives its full size.
        if (pos >= text.size()) return std::nullopt;
        ++pos;
        while (pos < text.size() && IsContinuationByte(text[pos])) ++pos;
    }
    return pos;
}

// A file that cannot be opened gives an empty text, which the JSON parse then rejects.
std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

void WebTime::Awake() {
    active = this;
    SetTimeURLs(LoadTimeURLs());
}

void WebTime::OnDestroy() {
    // A newer instance may have taken over active by now; destroying an older one must not clear
    // it.
    if (active == this) active = nullptr;
}

// The position in the list matters: host i is joined with TimePaths[i] and its reply is read by
// branch i of SplitTime. A blank or non-text host therefore leaves its slot empty instead of
// moving the later ones up. Hosts after the third are ignored.
std::array<std::string, 3> WebTime::LoadTimeURLs() {
    std::array<std::string, 3> urls;
    auto file = engine::Resources::Locate(SettingsPath, {".json"});
    if (!file) {
        engine::Log::Warning("WebTime: no " + SettingsPath + ".json; network time runs on the device clock");
        return urls;
    }
    // With exceptions turned off, malformed JSON gives a discarded value that is no object, so it
    // ends in the same warning as a missing host list.
    const auto settings = nlohmann::json::parse(ReadWholeFile(*file), nullptr, false);
    const auto hosts = settings.is_object() ? settings.find("hosts") : settings.end();
    if (hosts == settings.end() || !hosts->is_array()) {
        engine::Log::Warning("WebTime: " + SettingsPath + ".json has no list of hosts");
        return urls;
    }
    for (size_t i = 0; i < urls.size() && i < hosts->size(); ++i) {
        const auto& host = (*hosts)[i];
        if (host.is_string() && !host.get<std::string>().empty())
            urls[i] = host.get<std::string>() + TimePaths[i];
    }
    return urls;
}

void WebTime::SetTimeURLs(const std::array<std::string, 3>& urls) {
    timeURL = urls;
    std::vector<std::string> endpoints;
    // Only filled slots go to the reachability check, while timeURL keeps the empty ones so that
    // its indices still match the reply formats.
    for (const std::string& url : urls)
        if (!url.empty()) endpoints.push_back(url);
    engine::Reachability::SetEndpoints(endpoints);
}

// Looked up on first need and kept in WifiUI; the result may be null, so callers test it.
NetTimeDialog* WebTime::Dialog() {
    if (!WifiUI && world()) {
        if (NetTimeDialog* found = world()->FindObjectOfType<NetTimeDialog>(true)) WifiUI = found;
    }
    return WifiUI.Get();
}

// Either way a fetch that pays offline time is started; a profile with a stored boot time also
// gets its drift logged first. A second call fetches again, but clockStarted_ keeps Update10 to a
// single loop.
void WebTime::TimeInit() {
    PlayerDataSave* store = PlayerDataSave::Active;
    if (store && store->GetSystemStartTime() != 0)
        TimeFix();
    else
        StartCoroutine(GetTime(true));
    if (!clockStarted_) {
        clockStarted_ = true;
        StartCoroutine(Update10());
    }
}

// Returns whole seconds. Each call also records its tick, and a wrap is noticed only against the
// previous call: 500 after 4294967000 is a drop of more than 0x80000000, so one wrap is added.
int64_t WebTime::GetSystemRunTime() {
    RunTimeState& s = runTime();
    const uint32_t tick = DeviceClock::Current().TickCountMs();
    // A counter that comes back far below where it was has wrapped, not slipped.
    if (s.seen && tick < s.lastTick && s.lastTick - tick > 0x80000000u) ++s.wraps;
    s.seen = true;
    s.lastTick = tick;
    const int32_t ms = int32_t(tick);
    // Ticks above 2147483647 turn negative as int32. Their low 31 bits plus 2147483647 bring them
    // back to one less than the unsigned tick: 4294967000 gives 4294966999.
    const int64_t inRange = ms >= 0 ? int64_t(ms) : (int64_t(ms) & 2147483647) + 2147483647;
    return (s.wraps * 4294967296 + inRange) / 1000;
}

int64_t WebTime::GetTimeStamp(std::chrono::system_clock::time_point ts) {
    return std::chrono::duration_cast<std::chrono::seconds>(ts.time_since_epoch()).count();
}

int64_t WebTime::GetNowTimeStamp() const {
    // 0 means that the time is not known yet, so it must not be taken for a real time stamp.
    if (!(GetNetTimeOver || DataManager::initFinish) || !PlayerDataSave::Save) return 0;
    return GetSystemRunTime() + PlayerDataSave::Save->SystemStartTime;
}

// isGetGold chooses the ending: true pays the time away through GetOfflineGold, false only moves
// the last reward time to now. Retries pass it on unchanged.
engine::Routine WebTime::GetTime(bool isGetGold) {
    // Compared again after each wait, to notice that another chain has finished in the meantime.
    const int successesAtStart = successCount_;
    GetNetTimeOver = false;
    if (NetTimeDialog* dialog = Dialog()) dialog->ShowWaitAnimation();
    PlayerDataSave* store = PlayerDataSave::Active;
    if (!store) co_return;  // nothing to keep the time in before a profile is loaded

    // Without a network the stored boot time stays in use unless it is missing or behind the last
    // reward time. This path never retries and ends as a success.
    if (!engine::Reachability::IsReachable()) {
        const DeviceClock& device = DeviceClock::Current();
        const int64_t now = device.UtcNowSeconds();
        const int64_t r = GetSystemRunTime();
        if (store->GetLastRewardTime() == 0) {
            // Never known: the device clock stands in for network time.
            store->SetSystemBootTime(now - r, false);
            store->SetLastRewardTime(now - store->GetSystemLocalDeltaTime(), false);
            store->SetSystemLocalDeltaTime(now, now, true);
        } else if (store->GetSystemStartTime() + r < store->GetLastRewardTime()) {
            // The tick counter went back (a reboot since the last fetch): the stored boot time
            // would put now before time already accounted, so go by the device clock with the
            // last known offset, never earlier than that time.
            const int64_t estimate =
                std::max(now - store->GetSystemLocalDeltaTime(), store->GetLastRewardTime());
            // Subtracting r makes boot time plus run time equal the estimate. With now 1000,
            // offset 100, last reward time 950 and r 30, the estimate is max(900, 950) = 950 and
            // the boot time 920.
            store->SetSystemBootTime(estimate - r, true);
        }
    } else {
        const int index = retryInedex >= 0 && retryInedex < int(timeURL.size()) ? retryInedex : 0;
        const std::string url = timeURL[size_t(index)];
        auto request = engine::HttpRequest::Get(url, requestTimeout_);
        co_await request;
        const std::string& reply = request->succeeded() ? request->body() : request->error();
        engine::Log::Info("WebTime: " + url);
        engine::Log::Info("WebTime reply: " + reply.substr(0, LoggedReplyMax));
        // SplitTime also stores the time, so true means that the profile is already up to date.
        const bool answered = request->succeeded() && SplitTime(request->body(), index);
        // Released before the retry delays; reply may refer into the request, so it must not be
        // used after this.
        request.reset();
        if (!answered) {
            // Another fetch succeeded while this one waited: the time is known, so this chain ends
            // without clearing the flag or showing the dialog again.
            if (successCount_ != successesAtStart) co_return;
            NetTimeDialog* dialog = Dialog();
            if (dialog && dialog->IsFrameShowing()) co_return;
            // From counters at 0, the first endpoint gets three tries (retryTimes 0, 1, 2). Moving
            // on sets retryTimes to 1, so the second and third get two each, and the dialog comes
            // after the seventh failure.
            if (retryTimes < 2) {
                co_await engine::WaitForSecondsRealtime{RetryDelay};
                if (successCount_ != successesAtStart) co_return;
                SettingLog::Log("Retry to get time from = " + url);
                ++retryTimes;
                StartCoroutine(GetTime(isGetGold));
            } else if (retryInedex == 2) {
                if (dialog) dialog->ShowUI();
            } else {
                co_await engine::WaitForSecondsRealtime{RetryDelay};
                if (successCount_ != successesAtStart) co_return;
                retryTimes = 1;
                ++retryInedex;
                StartCoroutine(GetTime(isGetGold));
            }
            co_return;
        }
        // retryInedex is kept, so the next fetch starts with the endpoint that just answered.
        retryTimes = 0;
    }

    ++successCount_;
    // Set before the time is read below, since GetNowTimeStamp may otherwise return 0 and that
    // would be stored as the last reward time.
    GetNetTimeOver = true;
    if (isGetGold)
        GetOfflineGold(1);
    else
        store->SetLastRewardTime(GetNowTimeStamp(), true);
    if (NetTimeDialog* dialog = Dialog()) dialog->gameObject()->SetActive(false);
}

// Reads the reply in the format of its endpoint and stores the time. On false the profile is
// unchanged, though year to sec may already hold new fields.
bool WebTime::SplitTime(const std::string& dateTime, int urlIndex) {
    const std::string_view text = dateTime;
    std::optional<int64_t> t;
    if (urlIndex == 0) {
        if (text.find(Endpoint0Mark) == std::string_view::npos) return false;
        // The tail is 13 digits of milliseconds and 3 closing characters: 1700000000123 becomes
        // 1700000000 seconds. A tail that is no number leaves t empty and is refused below.
        auto tail = LastChars(text, 16);
        if (!tail) return false;
        auto suffix = LastChars(*tail, 3);  // the three characters after the milliseconds
        auto ms = ReadNumber<int64_t>(tail->substr(0, tail->size() - suffix->size()));
        if (ms) t = *ms / 1000;
    } else if (urlIndex == 1) {
        if (text.find(Endpoint1Mark) == std::string_view::npos) return false;
        auto tail = LastChars(text, 16);
        if (!tail) return false;
        // The last 2 of the 16 characters are dropped; the other 14 are the stamp, exactly the sum
        // of the field widths.
        auto end = SkipChars(*tail, 14);
        if (!end) return false;
        const std::string_view stamp = tail->substr(0, *end);
        // Six fields of 4, 2, 2, 2, 2 and 2 characters.
        int* fields[6] = {&year, &month, &day, &hour, &min, &sec};
        const size_t widths[6] = {4, 2, 2, 2, 2, 2};
        size_t from = 0;
        for (int f = 0; f < 6; ++f) {
            auto width = SkipChars(stamp.substr(from), widths[f]);
            if (!width) return false;
            auto value = ReadNumber<int>(stamp.substr(from, *width));
            if (!value) return false;
            *fields[f] = *value;
            // from counts bytes, not characters, so it moves by the width that SkipChars measured.
            from += *width;
        }
        // This endpoint gives calendar fields instead of a millisecond count, so they need
        // converting to Unix time.
        t = DeviceClock::Current().LocalToUtc(year, month, day, hour, min, sec);
    } else if (urlIndex == 2) {
        auto start = SkipChars(text, 2);
        if (!start) return false;
        const std::string_view rest = text.substr(*start);
        // For a 13-digit millisecond value, the prefixes 16 to 19 cover 1600000000 to 1999999999
        // seconds.
        const bool knownPrefix = rest.size() >= 2 && rest[0] == '1' && rest[1] >= '6' && rest[1] <= '9';
        if (!knownPrefix) return false;
        auto ms = ReadNumber<int64_t>(rest);
        if (ms) t = *ms / 1000;
    }
    if (!t) return false;

    const std::string address =
        urlIndex >= 0 && urlIndex < int(timeURL.size()) ? timeURL[size_t(urlIndex)] : "";
    SettingLog::Log(address + " timeStamp_WebTime  = " + std::to_string(*t));
    // Comes before anything is stored, so an implausible answer counts as a failed fetch and leads
    // to a retry.
    if (*t < EarliestTime || *t > LatestTime) return false;

    PlayerDataSave* store = PlayerDataSave::Active;
    if (!store) return false;
    const int64_t r = GetSystemRunTime();
    // With network time 1700000000 and run time 5000 the boot time is 1699995000; at run time 5100
    // now reads as 1700000100.
    store->SetSystemBootTime(*t - r, false);
    // The first time ever, accounting starts at the network time just read (the device clock
    // may be off by any amount).
    if (store->GetLastRewardTime() == 0) store->SetLastRewardTime(*t, false);
    // The offset is device time minus network time: a device at 1700000030 against 1700000000 is
    // 30 ahead, which UpdateTime subtracts again.
    store->SetSystemLocalDeltaTime(DeviceClock::Current().UtcNowSeconds(), *t, true);
    return true;
}

// The minimum itself does not pay: GetTime passes 1, so 119 seconds round down to 1 minute and
// give nothing, while 120 seconds give 2.
void WebTime::GetOfflineGold(int minimum) {
    PlayerDataSave* store = PlayerDataSave::Active;
    if (!store) return;
    const int64_t now = GetNowTimeStamp();
    // Both values are network time; a clock that went back pays nothing.
    int64_t m = (now - store->GetLastRewardTime()) / 60;
    if (m > Global::OfflineGoldMinMax) m = Global::OfflineGoldMinMax;
    if (m < 0) m = 0;
    LoadFinish = true;
    SettingLog::Log("Offline time is " + std::to_string(m) + "Min");
    if (m > minimum) {
        SettingLog::Log("Get gold during offline.");
        // The cap above has already bounded m before it is narrowed to int. When too little time
        // has passed, OfflineMin keeps its earlier value.
        OfflineMin = int(m);
    }
    // Moves even when nothing was paid, so the same minutes are not counted twice.
    store->SetLastRewardTime(now, true);
}

engine::Routine WebTime::Update10() {
    for (;;) {
        co_await engine::WaitForSecondsRealtime{UpdateInterval};
        Achievment::UpdateAchievment(Achievment::Type::GameTime, -1, -1, -1, 3);
        // While a fetch is pending the stored times are about to change, so the check waits for a
        // later round.
        if (GetNetTimeOver) UpdateTime();
    }
}

// Compares network time by the device clock (now minus offset) with network time by the tick
// counter (boot time plus run time). With now 1700000100, offset 30, boot time 1700000000 and run
// time 70 the drift is 0; a device clock set one hour ahead gives 3600. A profile must be loaded
// before the call.
int64_t WebTime::Drift(int64_t now, int64_t runTime) const {
    const PlayerDataSave::SaveData& s = *PlayerDataSave::Save;
    // Subtracted in whole seconds first: Unix times do not fit a float's precision.
    const int64_t difference = now - s.SystemLocalDeltaTime - runTime - s.SystemStartTime;
    return int64_t(std::abs(float(difference)));
}

void WebTime::UpdateTime() {
    PlayerDataSave* store = PlayerDataSave::Active;
    if (!store) return;
    const int64_t now = DeviceClock::Current().UtcNowSeconds();
    const int64_t d = Drift(now, GetSystemRunTime());
    // The device clock and the tick counter no longer agree, so neither is used to move the last
    // reward time; a new fetch settles it.
    if (float(d) > deltaTimeMax) {
        SettingLog::Log("Update last time, delta is " + std::to_string(d));
        SettingLog::Log("Reset time.");
        StartCoroutine(GetTime(true));
        return;
    }
    const int64_t network = now - store->GetSystemLocalDeltaTime();
    // Moves the last reward time along while the game runs, so that play is not paid as offline
    // time later. Steps of 8 seconds or less are skipped, and so is a clock that went back.
    if (network - store->GetLastRewardTime() > 8) store->SetLastRewardTime(network, true);
}

// The drift is only logged here; the fetch starts whatever its size.
void WebTime::TimeFix() {
    if (PlayerDataSave* store = PlayerDataSave::Active) {
        const int64_t now = DeviceClock::Current().UtcNowSeconds();
        const int64_t r = GetSystemRunTime();
        SettingLog::Log("TimeFix , delta is " + std::to_string(Drift(now, r)) + ",  NowTime is " +
                        std::to_string(now) + ",  SystemRunTime is " + std::to_string(r) +
                        ",  SystemLocalDeltaTime is " + std::to_string(store->GetSystemLocalDeltaTime()) +
                        ",  SystemStartTime is " + std::to_string(store->GetSystemStartTime()));
    }
    SettingLog::Log("Reset time.");
    StartCoroutine(GetTime(true));
}

// Clears both counters, so the whole round of tries begins again at the first endpoint.
void WebTime::RetryGetTime() {
    retryTimes = 0;
    retryInedex = 0;
    StartCoroutine(GetTime(true));
}

void WebTime::OnApplicationPause(bool pause) {
    // Only a return from pause with a profile present goes on; TimeFix then settles the minutes
    // away.
    if (pause || !PlayerDataSave::Active) return;
    OfflineGoldCheckDelayTime = OfflineGoldCheckDelayTimeMax;
    DataManager::BActivityGetAwardByTime();
    TimeFix();
}

void WebTime::ResetStatics() {
    active = nullptr;
    LoadFinish = false;
    OfflineMin = 0;
    ForgetRunTime();
}

void WebTime::ForgetRunTime() {
    GetNetTimeOver = false;
    OfflineGoldCheckDelayTime = 0;
    // With seen false again, a lower next tick is not mistaken for a wrap.
    runTime() = RunTimeState{};
}
