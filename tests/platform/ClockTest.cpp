// The wall clock's local time: the system time zone's view of a UTC second, and the manual clock's
// fixed offset, across a change of day.
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace lumo {
namespace {

// Sets TZ for one test and puts the old one back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) previous = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedTimeZone() {
        if (previous) {
            ::setenv("TZ", previous->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

private:
    std::optional<std::string> previous;
};

constexpr int64_t kJan2At11Utc = 1767351600; // 2026-01-02 11:00:00 UTC

TEST(ClockTest, LocalTimeFollowsTheSystemTimeZoneAcrossADayChange) {
    struct Case {
        const char* zone;
        int64_t utc;
        LocalDateTime local;
    };
    const Case cases[] = {
        {"UTC0", kJan2At11Utc, {2026, 1, 2, 11, 0, 0}},
        {"WIB-7", kJan2At11Utc, {2026, 1, 2, 18, 0, 0}},          // Jakarta: seven hours ahead
        {"EST5", kJan2At11Utc, {2026, 1, 2, 6, 0, 0}},
        {"WIB-7", kJan2At11Utc + 12 * 3600 + 1800, {2026, 1, 3, 6, 30, 0}}, // past local midnight
        {"EST5", kJan2At11Utc - 11 * 3600 - 1, {2026, 1, 1, 18, 59, 59}},   // the day before
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.utc));
        const ScopedTimeZone zone(c.zone);
        const LocalDateTime got = LocalFromUtcSeconds(c.utc);
        EXPECT_EQ(got.year, c.local.year);
        EXPECT_EQ(got.month, c.local.month);
        EXPECT_EQ(got.day, c.local.day);
        EXPECT_EQ(got.hour, c.local.hour);
        EXPECT_EQ(got.minute, c.local.minute);
        EXPECT_EQ(got.second, c.local.second);
    }
}

TEST(ClockTest, TheManualClockAddsItsOffsetWhateverTheSystemZone) {
    const ScopedTimeZone zone("EST5");
    const ManualClock clock(kJan2At11Utc + 12 * 3600 + 1800, 7 * 3600);
    const LocalDateTime local = clock.NowLocal();
    EXPECT_EQ(local.day, 3);
    EXPECT_EQ(local.hour, 6);
    EXPECT_EQ(local.minute, 30);
}

} // namespace
} // namespace lumo
