/*
 * Turns second counts into calendar fields by two routes: the system clock asks the C library for
 * local time, while the manual clock uses plain integer arithmetic, also the fallback when the
 * library fails.
 */
#include "platform/Clock.h"

#include <chrono>
#include <ctime>

namespace lumo {

int64_t SystemClock::NowUtcSeconds() const {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

LocalDateTime SystemClock::NowLocal() const { return LocalFromUtcSeconds(NowUtcSeconds()); }

LocalDateTime LocalFromUtcSeconds(int64_t utcSeconds) {
    const auto t = static_cast<std::time_t>(utcSeconds);
    std::tm tm{};
    if (localtime_r(&t, &tm) == nullptr) return CivilFromSeconds(utcSeconds);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

LocalDateTime ManualClock::NowLocal() const { return CivilFromSeconds(now + offset); }

LocalDateTime CivilFromSeconds(int64_t seconds) {
    // Days-from-civil inverse (H. Hinnant's algorithm), valid far beyond 2038.
    int64_t days = seconds / 86400;
    int64_t rest = seconds % 86400;
    // Division cuts toward zero, so -1 gives day 0 and rest -1; borrowing a day makes that day -1
    // at 23:59:59.
    if (rest < 0) {
        rest += 86400;
        days -= 1;
    }
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t doe = days - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March, which puts the leap day last: day 0 of 1970 has doy 306, so mp 10,
    // January, and the year needs its extra 1.
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<int>(year), static_cast<int>(month), static_cast<int>(day),
            static_cast<int>(rest / 3600), static_cast<int>(rest % 3600 / 60), static_cast<int>(rest % 60)};
}

} // namespace lumo
