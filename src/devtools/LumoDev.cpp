/*
 * Picks a command by the first word, passes it the remaining words and both streams, and returns
 * that command's status unchanged. Each command parses its own options, so nothing after the first
 * word is checked here. A new command needs a line in the dispatch and one in the usage text.
 */
#include "devtools/LumoDev.h"

#include "devtools/FormatCommand.h"
#include "devtools/LoadCommand.h"
#include "devtools/NotificationsCommand.h"
#include "devtools/SimCommand.h"

#include <ostream>

namespace lumo {
namespace {

constexpr const char* kUsage =
    "usage: lumo-dev COMMAND ...\n"
    "  format FUNCTION VALUE        the text of one notation or text function\n"
    "                               (lumo-dev format LUMOTowerFormat 1234567  ->  Rp1,235 Juta)\n"
    "  load [--data-dir D] --save FILE --now T\n"
    "                               load a save text at clock T as the game would; print the result\n"
    "  sim --hours H [--strategy NAME] [--seed N] [--json] [--data-dir D]\n"
    "                               play the real economy headless with a bot and print its timeline\n"
    "  notifications [--save-dir D]\n"
    "                               list the pending local notifications (id, due UTC, title, text, channel)\n";

} // namespace

int RunLumoDev(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // The empty test comes first so that args[0] is not read from an empty list. A missing command
    // is bad input, with the usage on err and status 2, while requested help goes to out with
    // status 0.
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        (args.empty() ? err : out) << kUsage;
        return args.empty() ? 2 : 0;
    }
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "format") return RunFormatCommand(rest, out, err);
    if (args[0] == "load") return RunLoadCommand(rest, out, err);
    if (args[0] == "sim") return RunSimCommand(rest, out, err);
    if (args[0] == "notifications") return RunNotificationsCommand(rest, out, err);
    err << "lumo-dev: unknown command \"" << args[0] << "\"\n" << kUsage;
    return 2;
}

} // namespace lumo
