// The local notifications as the real play scene schedules them, built headless from data/ with a
// manual clock (its local time zone set by an offset) and a notification service that records every
// call: the daily reminders of a start, the boost's notice from the economy and from the boost
// panel's advertisement, the renovation notice planned or withdrawn by the forecast of a save with
// stars, and the reminders moved on by focus changes and quit.
#include "PlayRun.h"

#include "economy/LocalSave.h"
#include "platform/services/DeviceStatus.h"
#include "platform/services/LocalNotificationService.h"
#include "rewards/RewardRecords.h"
#include "services/NotificationManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <optional>

namespace lumo {
namespace {

constexpr int64_t kDay = 86400;
constexpr int64_t kHour = 3600;
// 2023-11-14 00:00:00 UTC.
constexpr int64_t kMidnight = 1'699'920'000;

// Keeps what a real service would have pending (a Send replaces its id, a Cancel removes it) and
// every call in order.
class RecordingNotifications final : public LocalNotificationService {
public:
    struct Call {
        bool send = false; // else a cancel
        int32_t id = 0;
        double delay = 0.0;
        std::string title, text, channel;
        int32_t boostLeft = 0; // the boost time the save held when the call came
    };

    void Send(int32_t id, double delaySeconds, const std::string& title, const std::string& text,
              NotificationColour, const std::string&, const std::string&, const std::string& channel) override {
        const DataManager* data = DataManager::Instance();
        calls.push_back({true, id, delaySeconds, title, text, channel,
                         data != nullptr ? data->localSave.multiplierTimeRemainings : 0});
        pending[id] = delaySeconds;
    }
    void Cancel(int32_t id) override {
        Call cancel;
        cancel.id = id;
        calls.push_back(cancel);
        pending.erase(id);
    }

    bool AnyCallAbout(int32_t id) const {
        for (const Call& c : calls) {
            if (c.id == id) return true;
        }
        return false;
    }
    std::optional<double> PendingDelay(int32_t id) const {
        const auto it = pending.find(id);
        return it != pending.end() ? std::optional<double>(it->second) : std::nullopt;
    }

    std::map<int32_t, double> pending; // id -> delay of its last Send
    std::vector<Call> calls;
};

class PlayNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.Path().empty());
        saveFolder = folder.Path();
    }
    void TearDown() override { run.reset(); }

    // The launch under test at `utc`, local time `offset` seconds east of UTC, its first frames run
    // (the scheduler starts in the first).
    PlayRun& Launch(int64_t utc, int offset = 0, GameSettings settings = {}) {
        PlayRunSetup setup;
        setup.now = utc;
        setup.settings = std::move(settings);
        setup.device = &device;
        setup.notifications = &service;
        run.emplace(saveFolder, std::move(setup));
        // The scene has been built but not started: the clock it reads can still be set.
        run->clock = ManualClock(utc, offset);
        run->Frames(3);
        return *run;
    }

    // A launch without notifications at kNow that `edit` shapes and saves, as an earlier session.
    void Session(const std::function<void(DataManager&)>& edit) {
        PlayRun earlier(saveFolder);
        earlier.Frames(3);
        edit(*DataManager::Instance());
        DataManager::Instance()->SaveLocalData();
    }

    // Delays of the pending daily reminders, ids 0 to 6 in order.
    std::vector<double> DailyDelays() const {
        std::vector<double> delays;
        for (int32_t id = 0; id < NotificationManager::kDailyCount; ++id) {
            delays.push_back(service.PendingDelay(id).value_or(-1.0));
        }
        return delays;
    }
    static std::vector<double> DailyFrom(double firstDelay) {
        std::vector<double> delays;
        for (int k = 0; k < NotificationManager::kDailyCount; ++k) delays.push_back(firstDelay + static_cast<double>(k * kDay));
        return delays;
    }

    TempFolder folder;
    std::filesystem::path saveFolder; // the player's data of the launches, in `folder`
    OnlineDevice device;
    RecordingNotifications service;
    std::optional<PlayRun> run;
};

TEST_F(PlayNotificationsTest, AStartPlansTheSevenDailyRemindersAt18LocalFromTomorrow) {
    struct Case {
        const char* name;
        int64_t utc;
        int offset;
        double firstDelay;
    };
    const Case cases[] = {
        {"started at 20:00", kMidnight + 20 * kHour, 0, 22 * kHour},
        {"started at 08:00: tomorrow evening, not this one", kMidnight + 8 * kHour, 0, 34 * kHour},
        {"20:00 local seven hours east of UTC (13:00 UTC)", kMidnight + 13 * kHour, 7 * 3600, 22 * kHour},
        {"08:00 local five hours west of UTC (13:00 UTC)", kMidnight + 13 * kHour, -5 * 3600, 34 * kHour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service = {};
        Launch(c.utc, c.offset);
        EXPECT_EQ(DailyDelays(), DailyFrom(c.firstDelay));
        ASSERT_FALSE(service.calls.empty());
        const RecordingNotifications::Call& first = service.calls.back();
        EXPECT_EQ(first.title, "Profit LUMO. Tower menunggumu");
        EXPECT_EQ(first.text, "Ambil profit yang dikumpulkan!");
        EXPECT_EQ(first.channel, "LUMO. Tower Profit");
        // A fresh save: no boost and no stars, so nothing but the seven reminders.
        EXPECT_EQ(service.pending.size(), 7u);
        EXPECT_FALSE(service.AnyCallAbout(NotificationManager::kTimeToPrestigeId));
        EXPECT_EQ(DataManager::Instance()->services.notifications, NotificationManager::Instance());
        run.reset();
    }
}

TEST_F(PlayNotificationsTest, WithoutANotificationServiceNothingIsScheduled) {
    PlayRun plain(saveFolder);
    plain.Frames(3);
    EXPECT_EQ(NotificationManager::Instance(), nullptr);
    EXPECT_EQ(DataManager::Instance()->services.notifications, nullptr);
    DataManager::Instance()->AddMultiplierTime(600); // reaches no scheduler, and does not fail
    EXPECT_EQ(DataManager::Instance()->localSave.multiplierTimeRemainings, 600);
}

TEST_F(PlayNotificationsTest, AddedBoostTimePlansTheBoostNoticeAtTheWholeRemainingTime) {
    Launch(kNow);
    DataManager& data = *DataManager::Instance();
    data.localSave.multiplierTimeRemainings = 300;
    data.AddMultiplierTime(600);
    EXPECT_EQ(service.PendingDelay(NotificationManager::kBonusProfitId), 900.0);
    const RecordingNotifications::Call& sent = service.calls.back();
    EXPECT_EQ(sent.title, "Profit 3x habis");
    EXPECT_EQ(sent.text, "Ambil bonus yang didapat!");
    EXPECT_EQ(sent.channel, "LUMO. Tower Bonus");
}

// The boost panel's advertisement adds the authored time on top of what is left.
TEST_F(PlayNotificationsTest, TheBoostAdvertisementPlansTheBoostNotice) {
    Session([](DataManager& data) { data.localSave.multiplierTimeRemainings = 300; });
    GameSettings settings = ShippedSettings();
    const double countdown = static_cast<double>(settings.testAds.countdownSeconds);
    PlayRun& game = Launch(kNow, 0, std::move(settings));
    game.Wait(1.2); // the advertisement loads
    ASSERT_TRUE(game.Tap("play/header/boost"));
    game.Wait(0.3);
    ASSERT_TRUE(game.Tap("play/globalPopUp/boostPanel/watch"));
    ASSERT_TRUE(game.Shown("play/ad-view"));
    game.Wait(countdown + 0.2);
    ASSERT_TRUE(game.Tap("play/ad-view/close"));
    game.Frames(3);

    std::string error;
    const std::optional<RewardRecords> records =
        RewardRecords::LoadFile(std::filesystem::path(LUMO_TEST_DATA_DIR) / kRewardRecordsFile, &error);
    ASSERT_TRUE(records) << error;
    std::optional<RecordingNotifications::Call> boost;
    for (const RecordingNotifications::Call& c : service.calls) {
        if (c.send && c.id == NotificationManager::kBonusProfitId) boost = c;
    }
    ASSERT_TRUE(boost.has_value());
    // The whole remaining time at that moment: the 300 s left (less the seconds the boost ran
    // before the advertisement closed) and the advertisement's time.
    EXPECT_EQ(boost->delay, static_cast<double>(boost->boostLeft));
    EXPECT_GT(boost->delay, static_cast<double>(records->boostAdSeconds + 300 - 20));
    EXPECT_LE(boost->delay, static_cast<double>(records->boostAdSeconds + 300));
}

// A save holding 100 stars (all of them bonuses, so a renovation pays 150 * sqrt(money / 10^15))
// and one producing floor. The money of the run is set so that, at the tower's own production per
// hour, half the stars are reached half an hour before the end of the hour wanted.
TEST_F(PlayNotificationsTest, TheForecastOfASaveWithStarsPlansOrWithdrawsTheRenovationNotice) {
    struct Case {
        const char* name;
        double stars;
        std::optional<int> hour;     // the hour at which half the stars are reached
        double worthNow;             // without an hour: what a renovation gives now
        std::optional<double> delay; // the notice pending afterwards; none: withdrawn or never there
        bool touched;                // false: no call about the notice at all
    };
    const Case cases[] = {
        {"half the stars in the 9th hour", 100, 9, 0, 9 * kHour, true},
        {"the 168th hour, the last one tried", 100, 168, 0, 168 * kHour, true},
        {"169 hours: beyond a week", 100, 169, 0, std::nullopt, true},
        {"already worth 60 of 100", 100, std::nullopt, 60, std::nullopt, true},
        {"no stars: the old notice is left alone", 0, std::nullopt, 60, 3600.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        saveFolder = folder.Path() / std::to_string(&c - cases);
        Session([&c](DataManager& data) {
            data.localSave.currentRatings = c.stars;
            data.localSave.lifetimeRatingBonus = c.stars;
            data.localSave.moneyTotalsOnLastPrestige = 0.0;
            for (Floor* floor : data.localSave.floors) {
                if (floor->order != 1) continue;
                floor->owned = 25;
                floor->host->level = 1;
                floor->host->working = true;
            }
        });
        // The production is measured at the loaded stars' rating multiplier, as the forecast sees it.
        Session([&c](DataManager& data) {
            const double goal = 1e15 * (50.0 / 150.0) * (50.0 / 150.0);
            double money = 1e15 * (c.worthNow / 150.0) * (c.worthNow / 150.0);
            if (c.hour) {
                const double perHour = data.GetTowerGeneratedCurrencyInSeconds(3600, false);
                ASSERT_GT(perHour, 0.0);
                money = goal - perHour * (*c.hour - 0.5);
                ASSERT_GT(money, 0.0);
            }
            data.localSave.primaryCurrency->totalAmount = money;
        });
        service = {};
        service.pending[NotificationManager::kTimeToPrestigeId] = 3600.0; // planned by an earlier session
        Launch(kNow);
        EXPECT_EQ(service.PendingDelay(NotificationManager::kTimeToPrestigeId), c.delay);
        EXPECT_EQ(service.AnyCallAbout(NotificationManager::kTimeToPrestigeId), c.touched);
        if (c.delay && c.touched) {
            const RecordingNotifications::Call& sent = service.calls.back();
            EXPECT_EQ(sent.title, "LUMO. Tower siap direnovasi");
            EXPECT_EQ(sent.text, "Renovasi dan gandakan profit!");
            EXPECT_EQ(sent.channel, "LUMO. Tower Renovasi");
        }
        run.reset();
    }
}

// Each notice from the engine schedules again: the reminder of the evening passed is replaced by
// one a week ahead.
TEST_F(PlayNotificationsTest, FocusChangesAndQuitMoveTheDailyRemindersOn) {
    struct Case {
        const char* name;
        int64_t utc;
        std::function<void(Engine&)> notice;
        double firstDelay;
    };
    const Case cases[] = {
        {"focus lost the next morning", kMidnight + kDay + 8 * kHour, [](Engine& e) { e.SendFocus(false); },
         34 * kHour},
        {"focus back that evening", kMidnight + kDay + 19 * kHour, [](Engine& e) { e.SendFocus(true); },
         23 * kHour},
        {"quit two days on, before 18:00", kMidnight + 3 * kDay + 17 * kHour, [](Engine& e) { e.SendQuit(); },
         25 * kHour},
    };
    PlayRun& game = Launch(kMidnight + 20 * kHour);
    ASSERT_EQ(DailyDelays(), DailyFrom(22 * kHour));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service.calls.clear();
        game.clock.Set(c.utc);
        c.notice(game.engine);
        EXPECT_EQ(DailyDelays(), DailyFrom(c.firstDelay));
        int sends = 0;
        for (const RecordingNotifications::Call& call : service.calls) sends += call.send && call.id < 7 ? 1 : 0;
        EXPECT_EQ(sends, 7);
    }
}

} // namespace
} // namespace lumo
