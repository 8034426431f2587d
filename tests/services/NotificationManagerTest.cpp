// The notifications that call the player back: the seven daily reminders at 18:00 local time, the
// end of the boost, the renovation notice, and what the economy's boost and forecast make of them.
#include "support/EconomyFixture.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "support/TempFolder.h"
#include "platform/services/FileNotificationService.h"
#include "services/NotificationManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace lumo {
namespace {

// Records every call, in order, with what a Send carries.
class RecordingNotifications final : public LocalNotificationService {
public:
    struct Sent {
        int32_t id;
        double delay;
        std::string title, text, channel, icon, sound;
        NotificationColour colour;
    };

    // The braces fill Sent in the order of its fields, which is not the order of the parameters:
    // channel, icon and sound come before colour. Four of these are strings next to each other, so
    // a changed order would still compile.
    void Send(int32_t id, double delaySeconds, const std::string& title, const std::string& text,
              NotificationColour colour, const std::string& icon, const std::string& sound,
              const std::string& channel) override {
        calls.push_back("Send " + std::to_string(id));
        sent.push_back({id, delaySeconds, title, text, channel, icon, sound, colour});
    }
    void Cancel(int32_t id) override { calls.push_back("Cancel " + std::to_string(id)); }

    // Cancels and sends share this list so that their relative order can be checked; the details
    // of a send are in the other one.
    std::vector<std::string> calls;
    std::vector<Sent> sent;
};

// Seconds in a day, the step from one reminder to the next.
constexpr int64_t kDay = 86400;
// 2026-12-31 00:00:00 UTC: the reminders of a start on the last day of a year run into the next.
constexpr int64_t kNewYearsEve = 1798675200;

// Each case starts on 31 December local time, so the first reminder must fall on 1 January
// whatever the hour. The delay is what remains of today plus 18 hours.
TEST(NotificationManager, DailyRemindersFallAt18LocalOnEachOfTheNextSevenDays) {
    struct Case {
        const char* name;
        int64_t utc;
        int offset; // seconds east of UTC
        // Whole seconds of this size are exact in a float, so the tests can compare with EXPECT_EQ
        // and need no tolerance.
        float firstDelay;
    };
    // From 20:00 there are 4 hours to midnight and 18 more, so 22; from 08:00 it is 16 + 18 = 34.
    // In the offset case 13:00 UTC is 20:00 local, so 22 again. At 20:30:15 the 22 hours shrink by
    // 1815 seconds to 77385.
    const Case cases[] = {
        {"started at 20:00", kNewYearsEve + 20 * 3600, 0, 22 * 3600},
        {"started at 08:00: tomorrow, not this evening", kNewYearsEve + 8 * 3600, 0, 34 * 3600},
        {"20:00 local seven hours east of UTC", kNewYearsEve + 13 * 3600, 7 * 3600, 22 * 3600},
        {"at 18:00 exactly", kNewYearsEve + 18 * 3600, 0, 24 * 3600},
        {"one second before 18:00", kNewYearsEve + 18 * 3600 - 1, 0, 24 * 3600 + 1},
        {"20:30:15", kNewYearsEve + 20 * 3600 + 30 * 60 + 15, 0, 22 * 3600 - 30 * 60 - 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new service and manager for each case, so the seven sends counted below come from one
        // scheduling call.
        RecordingNotifications service;
        const ManualClock clock(c.utc, c.offset);
        // The null third argument means no economy is attached; the daily reminders need only the
        // clock and the service.
        NotificationManager manager(service, clock, nullptr);
        manager.ScheduleDailyNotif();

        ASSERT_EQ(service.sent.size(), 7u);
        for (int32_t k = 0; k < 7; ++k) {
            const auto& s = service.sent[static_cast<size_t>(k)];
            EXPECT_EQ(s.id, k);
            // Reminder k comes k whole days after the first: with a first delay of 79200 s, the
            // last one (k = 6) is due after 597600 s.
            EXPECT_EQ(s.delay, static_cast<double>(c.firstDelay) + k * static_cast<double>(kDay));
            EXPECT_EQ(s.title, "Profit LUMO. Tower menunggumu");
            EXPECT_EQ(s.text, "Ambil profit yang dikumpulkan!");
            EXPECT_EQ(s.channel, "LUMO. Tower Profit");
            // The manager also keeps the local date of each reminder. Here k = 0 is 1 January 2027
            // and k = 6 is 7 January, so month and year must both carry over.
            const LocalDateTime& t = manager.dailyNotifTimes[static_cast<size_t>(k)];
            EXPECT_EQ(t.year, 2027);
            EXPECT_EQ(t.month, 1);
            EXPECT_EQ(t.day, k + 1);
            EXPECT_EQ(t.hour, 18);
        }
        EXPECT_EQ(manager.notifDelays[0], c.firstDelay);
        // The stored day stays the day of the start, but its hour reads 18, the reminder hour,
        // whatever the time of the start.
        EXPECT_EQ(manager.today.day, 31);
        EXPECT_EQ(manager.today.hour, 18);
    }
}

TEST(NotificationManager, EveryNotificationCancelsItsIdThenSendsWithTheGamesLook) {
    RecordingNotifications service;
    const ManualClock clock(1000);
    NotificationManager manager(service, clock, nullptr);
    manager.ScheduleNotifAndroid(5, 12.5f, "T", "B", "C");
    // The order matters: a cancel after the send would take away the notice just planned.
    EXPECT_EQ(service.calls, (std::vector<std::string>{"Cancel 5", "Send 5"}));
    const auto& s = service.sent.at(0);
    EXPECT_EQ(s.delay, 12.5);
    EXPECT_EQ(s.colour, (NotificationColour{70, 112, 150, 255}));
    EXPECT_EQ(s.icon, "app_icon");
    EXPECT_EQ(s.sound, "boing");
}

// The ids 7, 8 and 99 lie outside the 0 to 6 of the daily reminders, so a one-off notice does not
// replace one of those.
TEST(NotificationManager, TheOneOffNoticesCarryTheirIdsTextsAndChannels) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*call)(NotificationManager&);
        int32_t id;
        double delay;
        std::string title, text, channel;
    };
    const Case cases[] = {
        {"boost ended", [](NotificationManager& m) { m.ScheduleBonusProfitNotif(900); }, 7, 900.0,
         "Profit 3x habis", "Ambil bonus yang didapat!", "LUMO. Tower Bonus"},
        {"renovation worthwhile", [](NotificationManager& m) { m.ScheduleTimeToPrestigeNotif(32400); }, 8, 32400.0,
         "LUMO. Tower siap direnovasi", "Renovasi dan gandakan profit!", "LUMO. Tower Renovasi"},
        {"developer's check", [](NotificationManager& m) { m.TestNotif(5.0f); }, 99, 5.0, "Tes Notif!",
         "Notif 5 detik.", "Test"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingNotifications service;
        const ManualClock clock(1000);
        NotificationManager manager(service, clock, nullptr);
        c.call(manager);
        ASSERT_EQ(service.sent.size(), 1u);
        const auto& s = service.sent[0];
        EXPECT_EQ(s.id, c.id);
        EXPECT_EQ(s.delay, c.delay);
        EXPECT_EQ(s.title, c.title);
        EXPECT_EQ(s.text, c.text);
        EXPECT_EQ(s.channel, c.channel);
    }
}

TEST(NotificationManager, CancellingTheRenovationNoticeOnlyCancelsId8AndIosCallsDoNothing) {
    RecordingNotifications service;
    const ManualClock clock(1000);
    NotificationManager manager(service, clock, nullptr);
    manager.CancelTimeToPrestigeNotif();
    manager.ScheduleNotifIos(1, 10.0f, "t", "b");
    manager.CancelNotifIos(1);
    // The whole list is compared, so anything the two iOS calls passed on to the service would
    // show up as an extra entry.
    EXPECT_EQ(service.calls, (std::vector<std::string>{"Cancel 8"}));
}

TEST(NotificationManager, TheBoostNoticeIsLoggedWithItsDelay) {
    RecordingNotifications service;
    const ManualClock clock(1000);
    NotificationManager manager(service, clock, nullptr);
    // The capture has to exist before the call whose message it is to hold.
    LogCapture log;
    manager.ScheduleBonusProfitNotif(900);
    EXPECT_TRUE(log.Contains("Schedule Bonus Profit Notif in 900s"));
}

// Keeps ids 0 to 6 and the order of the pending list, so the comparisons below check the sequence
// as well as the times.
std::vector<int64_t> DailyDueTimes(const FileNotificationService& file) {
    std::vector<int64_t> due;
    for (const PendingNotification& n : file.Pending()) {
        if (n.id < 7) due.push_back(n.dueUtcSeconds);
    }
    return due;
}

// Counting starts at k = 1, so the evening of the given day itself is left out: from midnight on
// 31 December the first entry is 18:00 on 1 January.
std::vector<int64_t> SevenEveningsAfter(int64_t midnight) {
    std::vector<int64_t> due;
    for (int64_t k = 1; k <= 7; ++k) due.push_back(midnight + k * kDay + 18 * 3600);
    return due;
}

// Start, focus changes and quit over the real file service: each moves the reminders on, one per id.
TEST(NotificationManager, EachStartFocusAndQuitMovesTheDailyRemindersOn) {
    TempFolder folder;
    ManualClock clock(kNewYearsEve + 20 * 3600);
    FileNotificationService file(folder.Path() / FileNotificationService::kFileName, clock,
                                 [](const PendingNotification&) { return true; });
    NotificationManager manager(file, clock, nullptr);
    // Constructing the manager does not publish it; Start does.
    EXPECT_EQ(NotificationManager::Instance(), nullptr);
    manager.Start();
    EXPECT_EQ(NotificationManager::Instance(), &manager);
    EXPECT_EQ(DailyDueTimes(file), SevenEveningsAfter(kNewYearsEve));

    // At 08:00 on 1 January that evening's reminder is still pending. Gaining focus must drop it
    // and leave 2 to 8 January.
    clock.Set(kNewYearsEve + kDay + 8 * 3600); // the next morning
    manager.OnApplicationFocus(true);
    EXPECT_EQ(DailyDueTimes(file), SevenEveningsAfter(kNewYearsEve + kDay))
        << "tomorrow's reminder replaced by one a week ahead";
    // Now 19:00 on 2 January, after the reminder hour; quitting plans 3 to 9 January.
    clock.Set(kNewYearsEve + 2 * kDay + 19 * 3600);
    manager.OnApplicationQuit();
    EXPECT_EQ(DailyDueTimes(file), SevenEveningsAfter(kNewYearsEve + 2 * kDay));
    // Counts all pending entries and not just the daily ones, so a leftover under another id would
    // fail here.
    EXPECT_EQ(file.Pending().size(), 7u);
}

// A start, a focus change or a quit cancels and sends every reminder: the file is written once at
// the end of each such pass, and holds the whole list then.
TEST(NotificationManager, EachSchedulingPassWritesTheFileOnce) {
    TempFolder folder;
    ManualClock clock(kNewYearsEve + 20 * 3600);
    // The writer passed in below stores each text here and reports success, which makes the number
    // of writes countable.
    std::vector<std::string> written; // each write's text
    FileNotificationService file(
        folder.Path() / FileNotificationService::kFileName, clock, [](const PendingNotification&) { return true; },
        [&written](const std::filesystem::path&, const std::string& text) {
            written.push_back(text);
            return true;
        });
    NotificationManager manager(file, clock, nullptr);
    manager.Start();
    // An ASSERT, because back() on an empty vector is undefined.
    ASSERT_EQ(written.size(), 1u);
    // The single write matches the complete list, so it came after the last reminder of the pass
    // was sent.
    EXPECT_EQ(written.back(), FileNotificationService::ToJson(file.Pending()));
    // Losing focus starts a pass just as gaining it does: one write from Start, one from this and
    // one from the quit make three.
    manager.OnApplicationFocus(false);
    manager.OnApplicationQuit();
    EXPECT_EQ(written.size(), 3u);
    manager.ScheduleBonusProfitNotif(600); // a send on its own is written at once
    EXPECT_EQ(written.size(), 4u);
    EXPECT_EQ(written.back(), FileNotificationService::ToJson(file.Pending()));
}

TEST(NotificationManager, InstanceIsClearedWhenTheManagerGoes) {
    RecordingNotifications service;
    const ManualClock clock(1000);
    {
        NotificationManager manager(service, clock, nullptr);
        manager.Start();
        ASSERT_EQ(NotificationManager::Instance(), &manager);
    }
    EXPECT_EQ(NotificationManager::Instance(), nullptr);
}

// The economy bound to the manager: the boost and the renovation forecast reach the pending list.
class NotificationEconomyTest : public test::EconomyTest {
protected:
    // Attaches the fixture's manager after loading, so that the economy's boost calls end up in
    // the pending list of the file service.
    DataManager& LoadBound() {
        Load();
        dm->services.notifications = &manager;
        return *dm;
    }

    // Returns a copy, so the result stays valid when the list changes later.
    std::optional<PendingNotification> PendingWith(int32_t id) const {
        for (const PendingNotification& n : file.Pending()) {
            if (n.id == id) return n;
        }
        return std::nullopt;
    }

    // Stars held (all of them from renovation bonuses) and this run's money.
    void SetStars(double stars, double moneyThisRun) {
        // With the total at the last renovation set to zero, all of the primary currency's total
        // counts as earned in this run.
        dm->localSave.currentRatings = stars;
        dm->localSave.lifetimeRatingBonus = stars;
        dm->localSave.moneyTotalsOnLastPrestige = 0;
        records.primaryCurrency().totalAmount = moneyThisRun;
    }

    // The order of these members matters: the file service needs the folder's path and the manager
    // needs the service, so each is built before its user and destroyed after it.
    TempFolder notifFolder;
    FileNotificationService file{notifFolder.Path() / FileNotificationService::kFileName, clock,
                                 [](const PendingNotification&) { return true; }};
    NotificationManager manager{file, clock, nullptr};
};

TEST_F(NotificationEconomyTest, AddedBoostTimePlansTheBoostNoticeAtTheWholeRemainingTime) {
    DataManager& economy = LoadBound();
    // The second call must plan 300 + 600 = 900 seconds, not its own 600. The clock stands still
    // between the calls, so no boost time runs off.
    economy.AddMultiplierTime(300);
    economy.AddMultiplierTime(600);
    const std::optional<PendingNotification> n = PendingWith(7);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->dueUtcSeconds, clock.NowUtcSeconds() + 900);
    EXPECT_EQ(file.Pending().size(), 1u) << "the earlier plan was replaced";
}

// 100 stars held need a renovation worth 50; one hosted floor earning 1e10 a level gets there in
// the 9th hour (worked out with the economy's own forecast), and 60 stars' worth is enough already.
TEST_F(NotificationEconomyTest, StartRunsTheForecastAfterTheDailyReminders) {
    struct Case {
        const char* name;
        double stars, moneyThisRun, revenue;
        std::optional<int64_t> renovationDelay; // none: no notice pending afterwards
    };
    // Stars grow with the square root of money, 1e15 being worth 150. So (20/150)² × 1e15, about
    // 1.8e13, is worth 20 stars, short of the 50 needed, and (60/150)² × 1e15 = 1.6e14 is worth
    // 60. The expected 32400 is nine hours. The third row earns a twentieth of the first row's
    // revenue and does not get there within a week.
    const Case cases[] = {
        {"worth half the stars at the 9th hour", 100, (20.0 / 150) * (20.0 / 150) * 1e15, 1e10, 32400},
        {"already worth half the stars: cancelled", 100, (60.0 / 150) * (60.0 / 150) * 1e15, 1e10, std::nullopt},
        {"beyond a week: cancelled", 100, (20.0 / 150) * (20.0 / 150) * 1e15, 5e8, std::nullopt},
        {"no stars held: nothing planned", 0, 0, 1e10, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file service belongs to the fixture and is shared by the cases, so ids 0 to 8 are
        // cleared to keep one case's notices out of the next.
        for (int32_t id = 0; id < 9; ++id) file.Cancel(id);
        DataManager& economy = LoadBound();
        // The fixture's own manager has no economy and so nothing to forecast from. This one is
        // given the economy and takes its place in the services.
        NotificationManager bound(file, clock, &economy);
        economy.services.notifications = &bound;
        // Without an older plan the two cancelled cases would pass even if nothing were cancelled.
        // The row without stars gets none, because it checks only that no notice is planned.
        if (c.stars > 0) bound.ScheduleTimeToPrestigeNotif(3600); // an older plan the forecast must replace
        // Floor, host and stars are all set before Start, which runs the forecast on them.
        FloorAt(1).owned = 1;
        FloorAt(1).initialRevenue = c.revenue;
        HostOf(1).level = 1;
        HostOf(1).working = true;
        SetStars(c.stars, c.moneyThisRun);
        bound.Start();
        const std::optional<PendingNotification> n = PendingWith(8);
        // Compares presence first, so a missing notice and an unwanted one both fail; the due time
        // is checked only where a notice is both expected and found.
        EXPECT_EQ(n.has_value(), c.renovationDelay.has_value());
        if (n && c.renovationDelay) {
            EXPECT_EQ(n->dueUtcSeconds, clock.NowUtcSeconds() + *c.renovationDelay);
        }
        // Whatever the forecast decides about id 8, the seven daily reminders must remain.
        EXPECT_EQ(DailyDueTimes(file).size(), 7u);
    }
}

} // namespace
} // namespace lumo
