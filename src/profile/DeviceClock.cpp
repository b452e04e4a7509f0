/*
 * Supplies boot ticks, UTC time and local-to-UTC conversion through one replaceable clock. Current
 * answers the installed clock if there is one, and otherwise a system clock built on first use.
 * Install only stores the pointer and takes no ownership, so an installed clock must live as long
 * as it stays in place.
 */
#include "profile/DeviceClock.h"

#include <chrono>
#include <ctime>

#include "engine/platform/Application.h"

namespace {

class SystemDeviceClock final : public DeviceClock {
public:
    uint32_t TickCountMs() const override { return engine::Application::TickCountMs(); }
    int64_t UtcNowSeconds() const override {
        using namespace std::chrono;
        return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    }
    std::optional<int64_t> LocalToUtc(int year, int month, int day, int hour, int minute,
                                      int second) const override {
        if (!IsValidDateTime(year, month, day, hour, minute, second)) return std::nullopt;
        std::tm local{};
        // std::tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
        local.tm_year = year - 1900;
        local.tm_mon = month - 1;
        local.tm_mday = day;
        local.tm_hour = hour;
        local.tm_min = minute;
        local.tm_sec = second;
        local.tm_isdst = -1;  // the zone's own rule for that date
        const std::time_t t = std::mktime(&local);
        // The error value -1 is also a real time, the second before the 1970 epoch, so it is
        // accepted when the date asked for is the last day of 1969.
        if (t == std::time_t(-1) && !(year == 1969 && month == 12 && day == 31)) return std::nullopt;
        return int64_t(t);
    }
};

const DeviceClock*& installed() {
    static const DeviceClock* clock = nullptr;
    return clock;
}

}  // namespace

const DeviceClock& DeviceClock::Current() {
    static const SystemDeviceClock system;
    return installed() ? *installed() : system;
}

void DeviceClock::Install(const DeviceClock* clock) {
    installed() = clock;
}

bool DeviceClock::IsValidDateTime(int year, int month, int day, int hour, int minute, int second) {
    using namespace std::chrono;
    // The ranges are tested before the casts to unsigned; date.ok() then turns down days such as
    // 31 April.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return false;
    const year_month_day date{std::chrono::year(year), std::chrono::month(unsigned(month)),
                              std::chrono::day(unsigned(day))};
    return date.ok() && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}
