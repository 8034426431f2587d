/*
 * Turns the command line into a ProgramOptions, or into a one-line message for the first argument
 * it cannot accept. Parse goes through the arguments once from left to right and lets the helpers
 * above it check numbers and window sizes. It only records what was asked for; acting on the
 * options is left to the caller.
 */
#include "ProgramOptions.h"

#include "platform/Clock.h"

#include <charconv>

namespace lumo {
namespace {

// The number has to fill the whole text: "12a" stops at the letter and fails, though out already
// holds 12 by then. A leading plus sign or space fails too, as does a value too large for 64 bits.
bool ParseInt64(const std::string& text, int64_t& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// "WxH" with both at least 100 pixels.
bool ParseWindow(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    int64_t w = 0;
    int64_t h = 0;
    // The first x splits the text, so "450x800" gives 450 and 800, while "450x800x2" fails because
    // "800x2" is not a number.
    if (x == std::string::npos || !ParseInt64(text.substr(0, x), w) || !ParseInt64(text.substr(x + 1), h)) return false;
    // Checked while still 64 bits wide, so the casts below cannot cut a large number down to one
    // that looks valid. Width and height are written only after both have passed.
    if (w < 100 || h < 100 || w > 16384 || h > 16384) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// The upper limit is spelled out in the text, so it has to change together with kLatestUtcSeconds,
// which Parse checks against.
constexpr const char* kClockRange =
    "--clock takes UNIX_SECONDS from 0 (1970-01-01) to 253402300799 (9999-12-31 23:59:59 UTC)";

} // namespace

std::string ProgramOptions::Usage() {
    return "usage: lumo-tower [OPTIONS]\n"
           "  --help                 this text\n"
           "  --version              the version\n"
           "  --save-dir DIR         where the preference store lives (default $XDG_DATA_HOME/lumo-tower)\n"
           "  --data-dir DIR         the game's data folder\n"
           "  --window WxH           window size in pixels (default 450x800)\n"
           "  --fullscreen           start in desktop fullscreen (F11 and Alt+Enter toggle it)\n"
           "  --mute                 no sound\n"
           "  --verbose              the log on standard error too\n"
           "  --headless             no window (for tests and automation)\n"
           "  --script FILE          run an automation script, then quit (exit 1 when it fails)\n"
           "  --clock UNIX_SECONDS   start the game clock at this time\n"
           "  --skip-tutorial        a new game starts with the tutorial finished; an existing save is unchanged\n"
           "  --dev                  the developer panel open from the start (F12 opens and closes it)\n"
           "  --gallery              the developers' widget gallery\n";
}

// When an option is repeated the last value wins: --clock 5 --clock 9 starts at 9. --help does not
// end the parsing, so a bad option after it still fails.
std::optional<ProgramOptions> ProgramOptions::Parse(const std::vector<std::string>& args, std::string* error) {
    ProgramOptions o;
    auto fail = [error](std::string message) {
        if (error != nullptr) *error = std::move(message);
        return std::optional<ProgramOptions>{};
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value and moves the loop's index past it, so it is not
        // read again as an option. It is taken whatever it looks like: --save-dir --mute names a
        // folder called --mute.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--mute") o.mute = true;
        else if (a == "--verbose") o.verbose = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--gallery") o.gallery = true;
        else if (a == "--skip-tutorial") o.skipTutorial = true;
        else if (a == "--dev") o.dev = true;
        else if (a == "--save-dir") { if (!value(v) || v.empty()) return fail("--save-dir needs a folder"); o.saveDir = v; }
        else if (a == "--data-dir") { if (!value(v) || v.empty()) return fail("--data-dir needs a folder"); o.dataDir = v; }
        else if (a == "--script") { if (!value(v) || v.empty()) return fail("--script needs a file"); o.script = v; }
        else if (a == "--window") {
            if (!value(v) || !ParseWindow(v, o.windowWidth, o.windowHeight)) return fail("--window takes WxH, e.g. 450x800");
        } else if (a == "--clock") {
            int64_t seconds = 0;
            // Before 1970 or past the year 9999 the game's sums of times would leave their range.
            if (!value(v) || !ParseInt64(v, seconds) || seconds < 0 || seconds > kLatestUtcSeconds) {
                return fail(kClockRange);
            }
            // A start time of 0 is still a set value, so it counts as a moved clock in
            // HandsNotificationsToDesktop.
            o.clock = seconds;
        } else {
            return fail("unknown option " + a + " (see --help)");
        }
    }
    return o;
}

} // namespace lumo
