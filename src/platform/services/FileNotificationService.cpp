#include "platform/services/FileNotificationService.h"

#include "platform/Clock.h"

#include "platform/FileSystem.h"
#include "platform/JsonWriter.h"
#include "platform/Log.h"

#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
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
    return static_cast<uint8_t>(std::clamp(v, 0, 255));
}

PendingNotification FromEntry(const Json& e) {
    PendingNotification n;
    n.id = e.at("id").get<int32_t>();
    n.dueUtcSeconds = e.at("due").get<int64_t>();
    n.title = e.at("title").get<std::string>();
    n.text = e.at("text").get<std::string>();
    const Json& c = e.at("colour");
    if (!c.is_array() || c.size() != 4) throw std::invalid_argument("colour is not four channels");
    n.colour = {ColourChannel(c[0]), ColourChannel(c[1]), ColourChannel(c[2]), ColourChannel(c[3])};
    n.icon = e.at("icon").get<std::string>();
    n.sound = e.at("sound").get<std::string>();
    n.channel = e.at("channel").get<std::string>();
    return n;
}

} // namespace

FileNotificationService::FileNotificationService(std::filesystem::path file, const Clock& clockRef, Shower shower)
    : path(std::move(file)), clock(clockRef), show(std::move(shower)) {
    Load();
}

FileNotificationService::~FileNotificationService() {
    // notify-send hands the notice to the desktop and ends at once; wait for what is left.
    for (const pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
    }
}

void FileNotificationService::Send(int32_t id, double delaySeconds, const std::string& title,
                                   const std::string& text, NotificationColour colour, const std::string& icon,
                                   const std::string& sound, const std::string& channel) {
    std::erase_if(pending, [id](const PendingNotification& n) { return n.id == id; });
    pending.push_back({id, DueAt(clock.NowUtcSeconds(), DelayToSeconds(delaySeconds)), title, text, colour, icon,
                       sound, channel});
    Sort();
    Save();
}

void FileNotificationService::Cancel(int32_t id) {
    if (std::erase_if(pending, [id](const PendingNotification& n) { return n.id == id; }) > 0) Save();
}

void FileNotificationService::ShowDue(int64_t nowUtcSeconds) {
    ReapChildren();
    // The list is in due order, so the due ones are its front.
    const auto firstLater = std::find_if(pending.begin(), pending.end(), [nowUtcSeconds](const PendingNotification& n) {
        return n.dueUtcSeconds > nowUtcSeconds;
    });
    if (firstLater == pending.begin()) return;
    std::vector<PendingNotification> due(pending.begin(), firstLater);
    pending.erase(pending.begin(), firstLater);
    // Dropped before showing: a notice that cannot be shown is logged once, not retried every frame.
    Save();
    for (const PendingNotification& n : due) {
        if (show) {
            if (!show(n)) Log::Warning("Notification " + std::to_string(n.id) + " could not be shown");
        } else {
            ShowWithDesktop(n);
        }
    }
}

bool FileNotificationService::ShowWithDesktop(const PendingNotification& n, const std::string& program) {
    std::string name = program;
    std::string appName = "--app-name=" + n.channel;
    std::string icon = "--icon=" + n.icon;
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
        pending = std::move(*list);
        Sort();
        return;
    }
    // Keep the broken file for a developer to look at; the game goes on with an empty list.
    std::filesystem::path aside = path;
    aside += ".corrupt";
    std::filesystem::rename(path, aside, ec);
    Log::Warning("Notifications file " + path.string() + " is unreadable (" + problem + "); kept as " +
                 aside.string() + ", starting a new list");
}

void FileNotificationService::Save() const {
    if (!FileSystem::WriteTextFileAtomic(path, ToJson(pending))) {
        Log::Warning("Notifications file " + path.string() + " could not be written");
    }
}

void FileNotificationService::Sort() {
    std::sort(pending.begin(), pending.end(), [](const PendingNotification& a, const PendingNotification& b) {
        return a.dueUtcSeconds != b.dueUtcSeconds ? a.dueUtcSeconds < b.dueUtcSeconds : a.id < b.id;
    });
}

void FileNotificationService::ReapChildren() {
    std::erase_if(children, [](pid_t child) {
        int status = 0;
        return waitpid(child, &status, WNOHANG) != 0;
    });
}

} // namespace lumo
