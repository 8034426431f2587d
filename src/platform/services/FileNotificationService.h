#pragma once
#include "platform/Clock.h"
#include "platform/services/LocalNotificationService.h"

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace lumo {

class NotificationScheduler;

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

    bool operator==(const PendingNotification&) const = default;
};

// The desktop's local notifications: the pending ones kept in a file of their own in the data folder
// (notifications.json, rewritten whole and durably once per batch of changes), handed to the
// desktop's user scheduler when the program found one, and otherwise shown through the desktop's
// notification service while the game runs. The program owns one and ticks ShowDue from the frame
// loop.
class FileNotificationService final : public LocalNotificationService {
public:
    // Shows one notification; false when it could not be shown.
    using Shower = std::function<bool(const PendingNotification&)>;
    // Replaces the file's whole text; false when it could not.
    using Writer = std::function<bool(const std::filesystem::path&, const std::string&)>;

    // Reads what is pending from `file`; an unreadable file is kept aside and a new list started,
    // and reminders that fell due while the game was closed are dropped (see kOutOfDateSeconds).
    // With no `show`, notifications go to notify-send; with no `write`, WriteDurably.
    FileNotificationService(std::filesystem::path file, const Clock& clock, Shower show = {}, Writer write = {});
    ~FileNotificationService() override;
    FileNotificationService(const FileNotificationService&) = delete;
    FileNotificationService& operator=(const FileNotificationService&) = delete;

    void Send(int32_t id, double delaySeconds, const std::string& title, const std::string& text,
              NotificationColour colour, const std::string& icon, const std::string& sound,
              const std::string& channel) override;
    void Cancel(int32_t id) override;
    void BeginChanges() override;
    void CommitChanges() override;

    // From now on every pending notification due later is handed to `scheduler` (which must
    // outlive this service) and not shown by the game. First withdraws what an earlier run
    // handed over under `knownIds` and the pending ids (the desktop may have kept it), then plans
    // the list. False, and the game shows them itself, when the scheduler refuses one.
    bool HandTo(NotificationScheduler& scheduler, const std::vector<int32_t>& knownIds);
    bool HandsOver() const { return scheduler != nullptr; }

    // Shows, earliest first, every notification due at `nowUtcSeconds` and drops it from the list;
    // those handed to the scheduler are only dropped (the desktop shows them).
    void ShowDue(int64_t nowUtcSeconds);

    // Ordered by due time, then id.
    std::vector<PendingNotification> Pending() const;

    // Starts `program` (found on PATH, no shell) with the title and text as arguments of their own;
    // false and a log line when it cannot be started.
    bool ShowWithDesktop(const PendingNotification& n, const std::string& program = "notify-send");

    // The file's text for a list, and back; no value and a reason for text that is not such a list.
    static std::string ToJson(const std::vector<PendingNotification>& list);
    static std::optional<std::vector<PendingNotification>> FromJson(const std::string& text, std::string* error);

    // Writes `text` to a temporary file beside `path`, flushes it to the disk, renames it over
    // `path` and flushes the folder: after a crash the file holds the old list or the new one.
    static bool WriteDurably(const std::filesystem::path& path, const std::string& text);

    static constexpr const char* kFileName = "notifications.json";
    // The icon notify-send shows: the name `make install` gives the application's icon in the
    // hicolor theme (share/icons/hicolor/*/apps/lumo-tower.*), the same as the desktop entry's.
    static constexpr const char* kDesktopIcon = "lumo-tower";
    // A reminder found this long past its time at start is dropped, not shown: after a night
    // away the seven daily reminders and the boost's end would otherwise all pop up at once,
    // about things long gone. Ten minutes still lets one due during a quick restart through.
    static constexpr int64_t kOutOfDateSeconds = 10 * 60;

private:
    struct Entry {
        PendingNotification notification;
        bool handedOver = false; // the scheduler holds it
    };
    using DueKey = std::pair<int64_t, int32_t>; // due time, id

    void Load();
    void DropOutOfDate();
    void Put(PendingNotification n);
    bool Remove(int32_t id);
    void Commit();
    void PlanChanged();
    void KeepUnchangedTimers();
    void StopHandingOver();
    void Save() const;
    void ReapChildren();

    std::filesystem::path path;
    const Clock& clock;
    Shower show;                         // empty: the desktop's notify-send
    Writer write;                        // empty: WriteDurably
    std::map<int32_t, Entry> byId;       // the pending list
    std::set<DueKey> byDue;              // the same, in the order they fall due
    NotificationScheduler* scheduler = nullptr; // null: the game shows them itself
    int batchDepth = 0;                  // open BeginChanges calls
    bool changed = false;                // the file is behind the list
    std::set<int32_t> toPlan;            // sent since the last commit
    std::map<int32_t, PendingNotification> toWithdraw; // handed over, then replaced or cancelled, since the last commit
    std::vector<pid_t> children;         // notify-send runs not yet reaped
};

} // namespace lumo
