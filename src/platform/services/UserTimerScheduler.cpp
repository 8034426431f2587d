#include "platform/services/UserTimerScheduler.h"

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/services/FileNotificationService.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <utility>

extern char** environ;

namespace lumo {
namespace {

constexpr const char* kUnitPrefix = "lumo-tower-notif-";

// Whether `program` names an executable file in one of PATH's folders.
bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return false;
    std::string_view rest(path);
    while (true) {
        const size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        if (!folder.empty() && ::access((std::string(folder) + "/" + program).c_str(), X_OK) == 0) return true;
        if (colon == std::string_view::npos) return false;
        rest.remove_prefix(colon + 1);
    }
}

// Starts `args` (found on PATH) with its output thrown away and waits for it; its exit status,
// or -1 when it could not be started or did not exit. No shell: each argument reaches the program
// as it is.
int RunAndWait(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int error = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return -1;
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

UserTimerScheduler::UserTimerScheduler(std::string iconName) : icon(std::move(iconName)) {}

bool UserTimerScheduler::Available() const {
    // show-environment answers only when the user's manager is running and reachable.
    return OnPath("systemd-run") && RunAndWait({"systemctl", "--user", "show-environment"}) == 0;
}

std::string UserTimerScheduler::UnitName(int32_t id) { return kUnitPrefix + std::to_string(id); }

std::string UserTimerScheduler::CalendarTime(int64_t utcSeconds) {
    const LocalDateTime t = CivilFromSeconds(utcSeconds);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d UTC", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

std::vector<std::string> UserTimerScheduler::PlanArguments(const PendingNotification& n) const {
    // A calendar time, not a delay: the wall clock keeps running while the machine sleeps, so a
    // reminder due during a suspend is shown on waking, not hours late. Environment expansion is
    // off so a "$" in a text stays as the game wrote it.
    return {"systemd-run",
            "--user",
            "--quiet",
            "--collect",
            "--expand-environment=no",
            "--unit=" + UnitName(n.id),
            "--on-calendar=" + CalendarTime(n.dueUtcSeconds),
            "--timer-property=AccuracySec=1s",
            "--",
            "notify-send",
            "--app-name=" + n.channel,
            "--icon=" + icon,
            "--",
            n.title,
            n.text};
}

bool UserTimerScheduler::Plan(const PendingNotification& n) {
    const int status = RunAndWait(PlanArguments(n));
    if (status == 0) return true;
    Log::Warning("Notification " + std::to_string(n.id) + ": systemd-run did not take it (status " +
                 std::to_string(status) + ")");
    return false;
}

void UserTimerScheduler::Withdraw(int32_t id) {
    // A unit that is not there (already shown, or never planned) is no failure.
    RunAndWait({"systemctl", "--user", "stop", UnitName(id) + ".timer"});
}

} // namespace lumo
