#pragma once
#include <cstdint>
#include <optional>

// The device side of the game's clock: the 32-bit boot tick counter, the device's own clock and
// its time zone. The network-time rules read the device only through this, so tests can set
// every value and move it at will.
class DeviceClock {
public:
    virtual ~DeviceClock() = default;
    virtual uint32_t TickCountMs() const = 0;   // milliseconds since boot; wraps at 2^32
    virtual int64_t UtcNowSeconds() const = 0;  // the device clock, Unix seconds
    // Unix seconds of a date and time on the device's local clock; none for a date that does not exist.
    virtual std::optional<int64_t> LocalToUtc(int year, int month, int day, int hour, int minute,
                                              int second) const = 0;

    // The system's clock, unless a test installed its own.
    static const DeviceClock& Current();
    static void SetForTests(const DeviceClock* clock);  // null restores the system's

protected:
    // Whether the fields name a real date and time (the 30th of February does not).
    static bool IsValidDateTime(int year, int month, int day, int hour, int minute, int second);
};
