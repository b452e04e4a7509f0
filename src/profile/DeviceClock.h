#pragma once
#include <cstdint>
#include <optional>

// The device side of the game's clock: the 32-bit boot tick counter, the device's own clock and
// its time zone. The network-time rules read the device only through this, so another clock can
// stand in for it.
class DeviceClock {
public:
    virtual ~DeviceClock() = default;
    virtual uint32_t TickCountMs() const = 0;   // milliseconds since boot; wraps at 2^32
    virtual int64_t UtcNowSeconds() const = 0;  // the device clock, Unix seconds
    // Unix seconds of a date and time on the device's local clock; none for a date that does not exist.
    virtual std::optional<int64_t> LocalToUtc(int year, int month, int day, int hour, int minute,
                                              int second) const = 0;

    // The system's clock, unless another one was installed.
    static const DeviceClock& Current();
    static void ResetStatics() { Install(nullptr); }

protected:
    // Whether the fields name a real date and time (the 30th of February does not).
    static bool IsValidDateTime(int year, int month, int day, int hour, int minute, int second);

private:
    friend struct DeviceClockTestAccess;
    static void Install(const DeviceClock* clock);  // null restores the system's
};
