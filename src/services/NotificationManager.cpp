/*
 * Keeps the game's local notifications scheduled ahead of time. Start, each focus change and
 * quitting all run one full pass, which works out a run of daily reminders from the wall clock and
 * then lets the economy, if there is one, make its rating forecast. Every send goes through one
 * helper that cancels the id first, so a repeated pass replaces entries rather than adding to
 * them. The date helpers turn local times into plain second counts, so delays come from simple
 * subtraction.
 */
#include "services/NotificationManager.h"

#include "economy/DataManager.h"
#include "platform/Log.h"
#include "platform/services/LocalNotificationService.h"

#include <charconv>
#include <cstdio>

namespace lumo {
namespace {

NotificationManager* gInstance = nullptr;

constexpr int64_t kDay = 86400;
constexpr int64_t kReminderHour = 18;

constexpr const char* kDailyTitle = "Profit LUMO. Tower menunggumu";
constexpr const char* kDailyText = "Ambil profit yang dikumpulkan!";
constexpr const char* kDailyChannel = "LUMO. Tower Profit";
constexpr const char* kBonusTitle = "Profit 3x habis";
constexpr const char* kBonusText = "Ambil bonus yang didapat!";
constexpr const char* kBonusChannel = "LUMO. Tower Bonus";
constexpr const char* kPrestigeTitle = "LUMO. Tower siap direnovasi";
constexpr const char* kPrestigeText = "Renovasi dan gandakan profit!";
constexpr const char* kPrestigeChannel = "LUMO. Tower Renovasi";

constexpr NotificationColour kBackground{70, 112, 150, 255};
constexpr const char* kIcon = "app_icon";
constexpr const char* kSound = "boing";

// Days from 1970-01-01 to a civil date (the inverse of CivilFromSeconds).
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
    // Counting years from March puts the leap day last, so January and February belong to the year
    // before.
    year -= month <= 2 ? 1 : 0;
    // Division truncates toward zero, so negative years are shifted by 399 to round down: year -1
    // gives era -1 and yoe 399.
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yoe = year - era * 400;
    // Days since 1 March: April has month index 1 and gives 155 / 5 = 31, the length of March.
    const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 moves day zero to 1970-01-01. That date
    // gives era 4 and doe 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

// A local wall-clock time as seconds on a plain count with no time zone, so two of them subtract
// to the span a wall clock shows between them.
int64_t WallSeconds(const LocalDateTime& t) {
    return DaysFromCivil(t.year, t.month, t.day) * kDay + t.hour * 3600 + t.minute * 60 + t.second;
}

// A delay the way the player-facing and log texts show it: shortest form, no ".0" on whole seconds.
std::string FormatSeconds(float seconds) {
    char text[32];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, seconds);
    // to_chars writes no terminator, so the string must end at the returned pointer.
    return std::string(text, end.ptr);
}

std::string FormatDateTime(const LocalDateTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

} // namespace

NotificationManager::NotificationManager(LocalNotificationService& notifications, const Clock& wallClock,
                                         DataManager* economy)
    : service(notifications), clock(wallClock), dataManager(economy) {}

NotificationManager::~NotificationManager() {
    // A later instance may have taken over in Start, and its registration must survive this one's
    // end.
    if (gInstance == this) gInstance = nullptr;
}

// Null until an instance has started; the last one started wins.
NotificationManager* NotificationManager::Instance() { return gInstance; }

void NotificationManager::ScheduleNotifAndroid(int32_t id, float delaySeconds, const std::string& title,
                                               const std::string& body, const std::string& channel) {
    service.Cancel(id);
    service.Send(id, static_cast<double>(delaySeconds), title, body, kBackground, kIcon, kSound, channel);
}

void NotificationManager::ScheduleDailyNotif() {
    const LocalDateTime now = clock.NowLocal();
    // Today's reminder hour is only the base of the count and is not itself scheduled.
    today = {now.year, now.month, now.day, static_cast<int>(kReminderHour), 0, 0};
    const int64_t nowWall = WallSeconds(now);
    int64_t timeWall = WallSeconds(today);
    for (int32_t k = 0; k < kDailyCount; ++k) {
        const auto slot = static_cast<size_t>(k);
        // Adding the day before use puts the first reminder at 18:00 tomorrow, so no delay is
        // negative. At 20:00 slot 0 waits 22 hours, 79200 seconds, and slot 1 waits 165600.
        timeWall += kDay;
        dailyNotifTimes[slot] = CivilFromSeconds(timeWall);
        notifDelays[slot] = static_cast<float>(timeWall - nowWall);
        Log::Info("Schedule Daily Notif on " + FormatDateTime(dailyNotifTimes[slot]) + " (" +
                  FormatSeconds(notifDelays[slot]) + "s)");
        // The slot number doubles as the notification id, so the other ids must stay outside 0 to
        // kDailyCount - 1.
        ScheduleNotifAndroid(k, notifDelays[slot], kDailyTitle, kDailyText, kDailyChannel);
    }
}

void NotificationManager::ScheduleBonusProfitNotif(int32_t seconds) {
    const auto delay = static_cast<float>(seconds);
    Log::Info("Schedule Bonus Profit Notif in " + FormatSeconds(delay) + "s");
    ScheduleNotifAndroid(kBonusProfitId, delay, kBonusTitle, kBonusText, kBonusChannel);
}

void NotificationManager::ScheduleTimeToPrestigeNotif(int32_t seconds) {
    ScheduleNotifAndroid(kTimeToPrestigeId, static_cast<float>(seconds), kPrestigeTitle, kPrestigeText,
                         kPrestigeChannel);
}

void NotificationManager::CancelTimeToPrestigeNotif() { service.Cancel(kTimeToPrestigeId); }

void NotificationManager::TestNotif(float delaySeconds) {
    ScheduleNotifAndroid(kTestId, delaySeconds, "Tes Notif!", "Notif " + FormatSeconds(delaySeconds) + " detik.",
                         "Test");
}

void NotificationManager::ScheduleNotifIos(int32_t, float, const std::string&, const std::string&) {}

void NotificationManager::CancelNotifIos(int32_t) {}

void NotificationManager::Start() {
    gInstance = this;
    ScheduleAll();
}

void NotificationManager::OnApplicationFocus(bool) { ScheduleAll(); }

void NotificationManager::OnApplicationQuit() { ScheduleAll(); }

// Any new id scheduled here must be added to this list too.
std::vector<int32_t> NotificationManager::KnownIds() {
    std::vector<int32_t> ids;
    for (int32_t k = 0; k < kDailyCount; ++k) ids.push_back(k);
    ids.insert(ids.end(), {kBonusProfitId, kTimeToPrestigeId, kTestId});
    return ids;
}

void NotificationManager::ScheduleAll() {
    // One pass: the service writes its list once at the end, not after each of the cancels and
    // sends below.
    service.BeginChanges();
    ScheduleDailyNotif();
    // Without an economy the daily reminders are still scheduled.
    if (dataManager != nullptr) dataManager->CheckForRatingForecast();
    service.CommitChanges();
}

} // namespace lumo
