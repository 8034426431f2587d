/*
 * Prints the notifications saved in a data folder, one line for each. The command settles the
 * folder first, then reads the file and has FileNotificationService parse its text. A file that
 * does not exist counts as having nothing pending and gives status 0, while one that cannot be
 * read or parsed gives status 2.
 */
#include "devtools/NotificationsCommand.h"

#include "devtools/CommandLine.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/services/FileNotificationService.h"

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <system_error>

namespace lumo {
namespace {

std::string IsoUtc(int64_t seconds) {
    const LocalDateTime t = CivilFromSeconds(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

} // namespace

int RunNotificationsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CommandLine line;
    std::string problem;
    if (!line.Parse(args, {"--save-dir"}, {}, &problem)) {
        err << "lumo-dev notifications: " << problem << '\n';
        return 2;
    }
    const std::optional<std::filesystem::path> home = FileSystem::DefaultDataFolder();
    if (!line.Value("--save-dir") && !home) {
        err << "lumo-dev notifications: " << kNoDataFolder << '\n';
        return 2;
    }
    // Without a home folder this point is reached only when --save-dir was given. The argument of
    // value_or is evaluated even then, so home needs a fallback of its own.
    const std::filesystem::path folder = line.Value("--save-dir").value_or(home.value_or("").string());
    const std::filesystem::path file = folder / FileNotificationService::kFileName;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        out << "no pending notifications (" << file.string() << " does not exist)\n";
        return 0;
    }
    const std::optional<std::string> text = FileSystem::ReadTextFile(file);
    std::optional<std::vector<PendingNotification>> list;
    if (text) list = FileNotificationService::FromJson(*text, &problem);
    // The list is unset after a failed read as well as a failed parse, and problem holds a reason
    // only for the parse.
    if (!list) {
        err << file.string() << ": " << (text ? problem : "cannot be read") << '\n';
        return 2;
    }
    if (list->empty()) out << "no pending notifications\n";
    for (const PendingNotification& n : *list) {
        out << n.id << '\t' << IsoUtc(n.dueUtcSeconds) << '\t' << n.title << '\t' << n.text << '\t' << n.channel
            << '\n';
    }
    return 0;
}

} // namespace lumo
