#pragma once
#include <cstdint>

namespace lumo {

// The last second the game's clock may show: 9999-12-31 23:59:59 UTC. Every time the game adds
// to stays this side of it, so no sum of times can overflow.
inline constexpr int64_t kLatestUtcSeconds = 253402300799;

// A local calendar date and time, as the player's wall clock shows it.
struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The wall clock: UTC seconds since 1970 as a 64-bit integer (safe past 2038) and local time.
// The program owns one SystemClock; tests hand a ManualClock to whoever needs the time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t NowUtcSeconds() const = 0;
    virtual LocalDateTime NowLocal() const = 0;
};

class SystemClock final : public Clock {
public:
    int64_t NowUtcSeconds() const override;
    LocalDateTime NowLocal() const override;
};

// A clock that only moves when told to; local time is UTC plus a fixed offset.
class ManualClock final : public Clock {
public:
    explicit ManualClock(int64_t utcSeconds = 0, int utcOffsetSeconds = 0)
        : now(utcSeconds), offset(utcOffsetSeconds) {}

    int64_t NowUtcSeconds() const override { return now; }
    LocalDateTime NowLocal() const override;

    void Set(int64_t utcSeconds) { now = utcSeconds; }
    void Advance(int64_t seconds) { now += seconds; }

private:
    int64_t now;
    int offset; // seconds east of UTC
};

// Breaks seconds since 1970 into a calendar date (proleptic Gregorian, no time zone).
LocalDateTime CivilFromSeconds(int64_t seconds);
// The system time zone's (TZ's) local date and time of a UTC second; UTC when it cannot be had.
LocalDateTime LocalFromUtcSeconds(int64_t utcSeconds);

} // namespace lumo
