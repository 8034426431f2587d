#include "platform/services/FileNotificationService.h"

#include "platform/Clock.h"

#include "platform/FileSystem.h"
#include "platform/JsonWriter.h"
#include "platform/Log.h"
#include "platform/services/NotificationScheduler.h"

#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <system_error>
#include <utility>

extern char** environ;

namespace lumo {
namespace {

using Json = nlohmann::json;

constexpr int kFileVersion = 1;

int64_t DelayToSeconds(double delaySeconds) {
    // A negative or broken delay means "now", never a time in the past far enough to look odd.
    if (!std::isfinite(delaySeconds) || delaySeconds <= 0.0) return 0;
    // No delay reaches past the clock's last second; rounding a larger one would overflow.
    return static_cast<int64_t>(std::llround(std::min(delaySeconds, static_cast<double>(kLatestUtcSeconds))));
}

// When a notice sent at `now` after `delay` falls due, at the clock's last second at the latest.
int64_t DueAt(int64_t now, int64_t delay) {
    return now > kLatestUtcSeconds - delay ? kLatestUtcSeconds : now + delay;
}

uint8_t ColourChannel(const Json& value) {
    const int v = value.get<int>();
    // A number out of range is pulled in, not rejected: 300 becomes 255 and -5 becomes 0.
    return static_cast<uint8_t>(std::clamp(v, 0, 255));
}

// Every field is required. A missing key or a wrong type throws, and FromJson then rejects the
// whole list, not just this entry.
PendingNotification FromEntry(const Json& e) {
    PendingNotification n;
    n.id = e.at("id").get<int32_t>();
    n.dueUtcSeconds = e.at("due").get<int64_t>();
    n.title = e.at("title").get<std::string>();
    n.text = e.at("text").get<std::string>();
    const Json& c = e.at("colour");
    // The size is checked before indexing, since reading past the end of a const JSON array is
    // undefined.
    if (!c.is_array() || c.size() != 4) throw std::invalid_argument("colour is not four channels");
    n.colour = {ColourChannel(c[0]), ColourChannel(c[1]), ColourChannel(c[2]), ColourChannel(c[3])};
    n.icon = e.at("icon").get<std::string>();
    n.sound = e.at("sound").get<std::string>();
    n.channel = e.at("channel").get<std::string>();
    return n;
}

} // namespace

FileNotificationService::FileNotificationService(std::filesystem::path file, const Clock& clockRef, Shower shower,
                                                 Writer writer)
    : path(std::move(file)), clock(clockRef), show(std::move(shower)), write(std::move(writer)) {
    Load();
    DropOutOfDate();
}

FileNotificationService::~FileNotificationService() {
    // notify-send hands the notice to the desktop and ends at once; wait for what is left.
    for (const pid_t child : children) {
        int status = 0;
        // Without WNOHANG this blocks until the child has ended.
        waitpid(child, &status, 0);
    }
}

void FileNotificationService::Send(int32_t id, double delaySeconds, const std::string& title,
                                   const std::string& text, NotificationColour colour, const std::string& icon,
                                   const std::string& sound, const std::string& channel) {
    Remove(id);
    Put({id, DueAt(clock.NowUtcSeconds(), DelayToSeconds(delaySeconds)), title, text, colour, icon, sound, channel});
    toPlan.insert(id);
    Commit();
}

void FileNotificationService::Cancel(int32_t id) {
    if (Remove(id)) Commit();
}

void FileNotificationService::BeginChanges() { ++batchDepth; }

void FileNotificationService::CommitChanges() {
    if (batchDepth > 0) --batchDepth;
    Commit();
}

bool FileNotificationService::HandTo(NotificationScheduler& target, const std::vector<int32_t>& knownIds) {
    // Timers of an earlier run may still wait under these ids (the same session, or a list that
    // changed since): stop them all before planning the list afresh.
    std::set<int32_t> ids(knownIds.begin(), knownIds.end());
    for (const auto& [id, entry] : byId) ids.insert(id);
    for (const int32_t id : ids) target.Withdraw(id);
    scheduler = &target;
    for (const auto& [id, entry] : byId) toPlan.insert(id);
    PlanChanged();
    return scheduler != nullptr;
}

void FileNotificationService::ShowDue(int64_t nowUtcSeconds) {
    ReapChildren();
    std::vector<PendingNotification> due;
    // byDue is in due order, so the due ones are its front.
    while (!byDue.empty() && byDue.begin()->first <= nowUtcSeconds) {
        const int32_t id = byDue.begin()->second;
        const auto it = byId.find(id);
        if (!it->second.handedOver) due.push_back(it->second.notification);
        byDue.erase(byDue.begin());
        byId.erase(it);
        changed = true;
    }
    if (!changed) return;
    // Dropped before showing: a notice that cannot be shown is logged once, not retried every frame.
    Commit();
    for (const PendingNotification& n : due) {
        if (show) {
            if (!show(n)) Log::Warning("Notification " + std::to_string(n.id) + " could not be shown");
        } else {
            ShowWithDesktop(n);
        }
    }
}

std::vector<PendingNotification> FileNotificationService::Pending() const {
    std::vector<PendingNotification> list;
    list.reserve(byDue.size());
    for (const DueKey& key : byDue) list.push_back(byId.at(key.second).notification);
    return list;
}

bool FileNotificationService::ShowWithDesktop(const PendingNotification& n, const std::string& program) {
    std::string name = program;
    std::string appName = "--app-name=" + n.channel;
    // Every notice the game sends carries the application's icon; the desktop knows it by the
    // name it was installed under.
    std::string icon = std::string("--icon=") + kDesktopIcon;
    std::string endOfOptions = "--";
    std::string title = n.title;
    std::string text = n.text;
    std::vector<char*> argv{name.data(), appName.data(), icon.data(), endOfOptions.data(),
                            title.data(), text.data(), nullptr};
    pid_t child = 0;
    // posix_spawnp runs the program itself: title and text are one argument each and no shell reads
    // them; "--" keeps a title that starts with a dash from being taken for an option.
    const int error = posix_spawnp(&child, name.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        Log::Warning("Notification " + std::to_string(n.id) + ": " + program + " could not be started (" +
                     std::generic_category().message(error) + ")");
        return false;
    }
    children.push_back(child);
    return true;
}

// The keys must match those FromEntry reads, and the colour is an array in the order r, g, b, a. A
// change to this shape needs a new kFileVersion, which FromJson compares.
std::string FileNotificationService::ToJson(const std::vector<PendingNotification>& list) {
    JsonWriter w;
    w.BeginObject();
    w.Key("version"); w.Int(kFileVersion);
    w.Key("pending");
    w.BeginArray();
    for (const PendingNotification& n : list) {
        w.BeginObject();
        w.Key("id"); w.Int(n.id);
        w.Key("due"); w.Int(n.dueUtcSeconds);
        w.Key("title"); w.String(n.title);
        w.Key("text"); w.String(n.text);
        w.Key("colour");
        w.BeginArray();
        for (const uint8_t c : {n.colour.r, n.colour.g, n.colour.b, n.colour.a}) w.Int(c);
        w.EndArray();
        w.Key("icon"); w.String(n.icon);
        w.Key("sound"); w.String(n.sound);
        w.Key("channel"); w.String(n.channel);
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    return w.Take();
}

std::optional<std::vector<PendingNotification>> FileNotificationService::FromJson(const std::string& text,
                                                                                  std::string* error) {
    // The file comes from outside the game: every parse or shape error stops here.
    try {
        const Json doc = Json::parse(text);
        if (doc.at("version").get<int>() != kFileVersion) throw std::invalid_argument("unknown version");
        // Filled locally, so an error in a later entry returns no partial list.
        std::vector<PendingNotification> list;
        for (const Json& e : doc.at("pending")) list.push_back(FromEntry(e));
        return list;
    } catch (const std::exception& e) {
        if (error != nullptr) *error = e.what();
        return std::nullopt;
    }
}

void FileNotificationService::Load() {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    const std::optional<std::string> text = FileSystem::ReadTextFile(path);
    std::string problem = "cannot be read";
    std::optional<std::vector<PendingNotification>> list;
    if (text) list = FromJson(*text, &problem);
    if (list) {
        // A file written by hand may name an id twice: the later entry wins, as a later Send would.
        for (PendingNotification& n : *list) {
            Remove(n.id);
            Put(std::move(n));
        }
        changed = false;
        return;
    }
    // Keep the broken file for a developer to look at; the game goes on with an empty list.
    std::filesystem::path aside = path;
    aside += ".corrupt";
    std::filesystem::rename(path, aside, ec);
    Log::Warning("Notifications file " + path.string() + " is unreadable (" + problem + "); kept as " +
                 aside.string() + ", starting a new list");
}

void FileNotificationService::DropOutOfDate() {
    const int64_t now = clock.NowUtcSeconds();
    const int64_t oldest = now < kOutOfDateSeconds ? 0 : now - kOutOfDateSeconds;
    int dropped = 0;
    while (!byDue.empty() && byDue.begin()->first < oldest) {
        byId.erase(byDue.begin()->second);
        byDue.erase(byDue.begin());
        ++dropped;
    }
    if (dropped == 0) return;
    Log::Info("Dropped " + std::to_string(dropped) +
              " notification(s) that fell due while the game was closed; they are out of date");
    changed = true;
    Commit();
}

void FileNotificationService::Put(PendingNotification n) {
    const int32_t id = n.id;
    byDue.insert({n.dueUtcSeconds, id});
    byId.insert_or_assign(id, Entry{std::move(n), false});
    changed = true;
}

bool FileNotificationService::Remove(int32_t id) {
    const auto it = byId.find(id);
    if (it == byId.end()) return false;
    if (it->second.handedOver) toWithdraw.try_emplace(id, it->second.notification);
    byDue.erase({it->second.notification.dueUtcSeconds, id});
    byId.erase(it);
    toPlan.erase(id);
    changed = true;
    return true;
}

void FileNotificationService::Commit() {
    if (batchDepth > 0) return;
    PlanChanged();
    if (changed) Save();
    changed = false;
}

void FileNotificationService::PlanChanged() {
    if (scheduler != nullptr) {
        KeepUnchangedTimers();
        for (const auto& [id, old] : toWithdraw) scheduler->Withdraw(id);
        const int64_t now = clock.NowUtcSeconds();
        for (const int32_t id : toPlan) {
            const auto it = byId.find(id);
            // One already due is the game's to show: a calendar time in the past never fires.
            if (it == byId.end() || it->second.notification.dueUtcSeconds <= now) continue;
            if (!scheduler->Plan(it->second.notification)) {
                StopHandingOver();
                break;
            }
            it->second.handedOver = true;
        }
    }
    toWithdraw.clear();
    toPlan.clear();
}

void FileNotificationService::KeepUnchangedTimers() {
    // Every pass cancels and sends each reminder again, mostly unchanged: a timer that already
    // holds exactly the notice is left alone rather than stopped and made again.
    for (auto it = toWithdraw.begin(); it != toWithdraw.end();) {
        const auto current = byId.find(it->first);
        if (current != byId.end() && toPlan.contains(it->first) && current->second.notification == it->second) {
            current->second.handedOver = true;
            toPlan.erase(it->first);
            it = toWithdraw.erase(it);
        } else {
            ++it;
        }
    }
}

void FileNotificationService::StopHandingOver() {
    // All or none: withdraw what the scheduler took, and the game shows the whole list itself.
    Log::Warning("The desktop's scheduler failed; the game shows its notifications while it runs");
    for (auto& [id, entry] : byId) {
        if (!entry.handedOver) continue;
        scheduler->Withdraw(id);
        entry.handedOver = false;
    }
    scheduler = nullptr;
}

void FileNotificationService::Save() const {
    const bool written = write ? write(path, ToJson(Pending())) : WriteDurably(path, ToJson(Pending()));
    if (!written) Log::Warning("Notifications file " + path.string() + " could not be written");
}

bool FileNotificationService::WriteDurably(const std::filesystem::path& target, const std::string& text) {
    std::filesystem::path temp = target;
    temp += ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    // The data must be on the disk before the rename makes it the file, or a crash could leave
    // an empty list under the old name.
    const bool flushed = done == text.size() && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    std::error_code ec;
    if (!flushed || !closed) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::filesystem::rename(temp, target, ec);
    if (ec) return false;
    // The rename itself lives in the folder's entry: flush that too.
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return false;
    const bool folderFlushed = ::fsync(dir) == 0;
    ::close(dir);
    return folderFlushed;
}

void FileNotificationService::ReapChildren() {
    std::erase_if(children, [](pid_t child) {
        int status = 0;
        // waitpid gives 0 while the child still runs; its pid or -1 means there is nothing left to
        // wait for, so it is dropped.
        return waitpid(child, &status, WNOHANG) != 0;
    });
}

} // namespace lumo
