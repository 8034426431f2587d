#pragma once
#include "economy/EconomyServices.h"
#include "platform/Clock.h"
#include "platform/scene/Component.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace lumo {

class DataManager;
class LocalNotificationService;

// Schedules the local notifications that call the player back: a reminder at 18:00 on each of the
// next seven days (ids 0-6), the end of the x3 boost (id 7) and a worthwhile renovation (id 8).
// One per game (Instance()), on the play scene; the DataManager reaches it as its EconomyNotifications.
class NotificationManager final : public Component, public EconomyNotifications {
public:
    // `dataManager` may be null: the renovation forecast is then not run after scheduling.
    NotificationManager(LocalNotificationService& service, const Clock& clock, DataManager* dataManager);
    ~NotificationManager() override;

    static NotificationManager* Instance();

    // The one sending routine: replaces whatever is pending under `id`.
    void ScheduleNotifAndroid(int32_t id, float delaySeconds, const std::string& title, const std::string& body,
                              const std::string& channel);
    // Ids 0-6 at 18:00 local time on each of the seven days after today.
    void ScheduleDailyNotif();
    // Id 7 after the whole remaining boost time; called whenever boost time is added.
    void ScheduleBonusProfitNotif(int32_t seconds) override;
    // Id 8, planned and withdrawn by the renovation forecast.
    void ScheduleTimeToPrestigeNotif(int32_t seconds) override;
    void CancelTimeToPrestigeNotif() override;
    // A developer's check: id 99 after `delaySeconds`.
    void TestNotif(float delaySeconds);
    // The other phone platform's calls do nothing here.
    void ScheduleNotifIos(int32_t id, float seconds, const std::string& title, const std::string& body);
    void CancelNotifIos(int32_t id);

    // Registers as Instance, then schedules; focus changes and quit schedule again.
    void Start() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

    static constexpr int32_t kDailyCount = 7;
    static constexpr int32_t kBonusProfitId = 7;
    static constexpr int32_t kTimeToPrestigeId = 8;
    static constexpr int32_t kTestId = 99;
    // Every id the game sends under, for withdrawing what an earlier run left with the desktop.
    static std::vector<int32_t> KnownIds();

    std::array<LocalDateTime, kDailyCount> dailyNotifTimes{}; // local times of the daily reminders
    LocalDateTime today;                                     // today at 18:00 local time
    std::array<float, kDailyCount> notifDelays{};             // seconds from now to each daily reminder

private:
    // The daily reminders, then the renovation forecast.
    void ScheduleAll();

    LocalNotificationService& service;
    const Clock& clock;
    DataManager* dataManager; // null: no forecast
};

} // namespace lumo
