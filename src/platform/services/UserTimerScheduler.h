#pragma once
#include "platform/services/NotificationScheduler.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lumo {

// The desktop's user scheduler: each notification becomes a transient systemd user timer
// (lumo-tower-notif-<id>) that runs notify-send at the due time, so a reminder reaches the player
// while the game is closed. Every program is started with fork/exec and arguments of their own;
// no shell ever reads a title or a text. The program makes one when it runs on the default save
// folder with a window.
class UserTimerScheduler final : public NotificationScheduler {
public:
    // `icon` is what notify-send gets for --icon (the installed icon's theme name).
    explicit UserTimerScheduler(std::string icon);

    // Whether systemd-run is on PATH and the user's service manager answers.
    bool Available() const;

    bool Plan(const PendingNotification& n) override;
    void Withdraw(int32_t id) override;

    // The unit a notification's timer and service are named after.
    static std::string UnitName(int32_t id);
    // The calendar time systemd reads for a UTC second: "2027-01-02 18:00:00 UTC".
    static std::string CalendarTime(int64_t utcSeconds);
    // The argument list Plan starts systemd-run with (the program's name first).
    std::vector<std::string> PlanArguments(const PendingNotification& n) const;

private:
    std::string icon; // notify-send's --icon
};

} // namespace lumo
