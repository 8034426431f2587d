#pragma once
#include <cstdint>

namespace lumo {

struct PendingNotification;

// Something outside the game that shows a notification at its time even when the game is closed
// (the desktop's user timers). The FileNotificationService hands its pending list to one when the
// program found one; the program owns it.
class NotificationScheduler {
public:
    virtual ~NotificationScheduler() = default;

    // Arranges for `n` to be shown at its due time; false when it could not be handed over.
    virtual bool Plan(const PendingNotification& n) = 0;
    // Withdraws whatever was arranged under `id`; nothing happens when there is none.
    virtual void Withdraw(int32_t id) = 0;
};

} // namespace lumo
