#pragma once
#include "platform/Clock.h"
#include "platform/services/LocalNotificationService.h"

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lumo {

// One notification waiting for its time.
struct PendingNotification {
    int32_t id = 0;
    int64_t dueUtcSeconds = 0; // when it is to be shown, UTC seconds since 1970
    std::string title;
    std::string text;
    NotificationColour colour;
    std::string icon;    // platform icon resource
    std::string sound;   // platform sound resource
    std::string channel; // the group the player sees it under
};

// The desktop's local notifications: the pending ones kept in a file of their own in the data folder
// (notifications.json, rewritten whole through a temporary file at every change), and those that
// fell due shown through the desktop's notification service while the game runs. The program owns
// one and ticks ShowDue from the frame loop.
class FileNotificationService final : public LocalNotificationService {
public:
    // Shows one notification; false when it could not be shown.
    using Shower = std::function<bool(const PendingNotification&)>;

    // Reads what is pending from `file`; an unreadable file is kept aside and a new list started.
    // With no `show`, notifications go to notify-send.
    FileNotificationService(std::filesystem::path file, const Clock& clock, Shower show = {});
    ~FileNotificationService() override;
    FileNotificationService(const FileNotificationService&) = delete;
    FileNotificationService& operator=(const FileNotificationService&) = delete;

    void Send(int32_t id, double delaySeconds, const std::string& title, const std::string& text,
              NotificationColour colour, const std::string& icon, const std::string& sound,
              const std::string& channel) override;
    void Cancel(int32_t id) override;

    // Shows, earliest first, every notification due at `nowUtcSeconds` and drops it from the list.
    void ShowDue(int64_t nowUtcSeconds);

    // Ordered by due time, then id.
    const std::vector<PendingNotification>& Pending() const { return pending; }

    // Starts `program` (found on PATH, no shell) with the title and text as arguments of their own;
    // false and a log line when it cannot be started.
    bool ShowWithDesktop(const PendingNotification& n, const std::string& program = "notify-send");

    // The file's text for a list, and back; no value and a reason for text that is not such a list.
    static std::string ToJson(const std::vector<PendingNotification>& list);
    static std::optional<std::vector<PendingNotification>> FromJson(const std::string& text, std::string* error);

    static constexpr const char* kFileName = "notifications.json";

private:
    void Load();
    void Save() const;
    void Sort();
    void ReapChildren();

    std::filesystem::path path;
    const Clock& clock;
    Shower show;                         // empty: the desktop's notify-send
    std::vector<PendingNotification> pending;
    std::vector<pid_t> children;         // notify-send runs not yet reaped
};

} // namespace lumo
