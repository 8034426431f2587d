/*
 * Turns script text into a list of commands, then carries them out one by one against a host.
 * Parse trims each line and ParseLine picks the command's kind and checks its arguments, so Run
 * can use the stored seconds, path and text without checking them again. The two steps share no
 * state beyond that list, and each command carries its line number so that a failure while running
 * can still name its place in the script. Both steps stop at the first error, and the error
 * pointer may be null when the caller only wants the outcome.
 */
#include "platform/automation/ScriptRunner.h"

#include "platform/Clock.h"
#include "platform/automation/AutomationHost.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string_view>

namespace lumo {
namespace {

using Kind = ScriptCommand::Kind;

// Stripping '\r' lets scripts with Windows line endings parse the same, since getline splits only
// on '\n'. Text that is all blanks comes back empty.
std::string Trim(const std::string& s) {
    const size_t begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return {};
    return s.substr(begin, s.find_last_not_of(" \t\r") - begin + 1);
}

// A count of seconds for `wait` and `clock`: a finite number from 0 up to the clock's whole range
// (1970 to the year 9999), so that neither the frame count nor the moved clock can overflow.
// Empty when it is one; else why not, for the command's message.
std::string ParseSeconds(const std::string& word, double& out) {
    if (word.empty()) return "SECONDS";
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    // strtod stops at the first character it cannot use, so "5x" leaves the end pointer short of
    // the word's end and is refused. It also skips leading blanks by itself, hence the separate
    // test of the first character.
    if (end != word.c_str() + word.size() || std::isspace(static_cast<unsigned char>(word[0]))) return "SECONDS";
    // strtod reads "inf" and "nan" as numbers, and a NaN would slip through both range comparisons
    // below, so this test has to come first.
    if (!std::isfinite(out)) return "SECONDS, a finite number (not \"" + word + "\")";
    // signbit catches "-0", which does not compare below 0.
    if (out < 0.0 || std::signbit(out)) return "SECONDS of 0 or more (not " + word + ")";
    if (out > static_cast<double>(kLatestUtcSeconds)) {
        return "SECONDS up to " + std::to_string(kLatestUtcSeconds) + " (the clock ends in the year 9999)";
    }
    return {};
}

// Splits "command rest": the first word, then everything after it (trimmed).
std::pair<std::string, std::string> SplitWord(const std::string& line) {
    const size_t space = line.find_first_of(" \t");
    if (space == std::string::npos) return {line, {}};
    return {line.substr(0, space), Trim(line.substr(space + 1))};
}

// Fills the kind and arguments of `c` from one trimmed, non-empty line. The error returns use the
// comma operator: the message is assigned to `why` first, then false is returned.
bool ParseLine(const std::string& line, ScriptCommand& c, std::string& why) {
    static const std::map<std::string, Kind> kinds = {
        {"wait", Kind::Wait}, {"tap", Kind::Tap}, {"scroll-to", Kind::ScrollTo}, {"key", Kind::KeyBack},
        {"pause", Kind::Pause}, {"resume", Kind::Resume}, {"quit", Kind::Quit}, {"close", Kind::Close}, {"clock", Kind::Clock},
        {"screenshot", Kind::Screenshot}, {"expect-text", Kind::ExpectText}, {"expect-shown", Kind::ExpectShown},
        {"expect-hidden", Kind::ExpectHidden}, {"dump", Kind::Dump}};
    const auto [word, rest] = SplitWord(line);
    const auto it = kinds.find(word);
    if (it == kinds.end()) return why = "unknown command \"" + word + "\"", false;
    c.kind = it->second;
    switch (c.kind) {
    case Kind::Wait:
        if (const std::string bad = ParseSeconds(rest, c.seconds); !bad.empty()) return why = "wait takes " + bad, false;
        return true;
    case Kind::Clock: {
        if (rest.empty() || rest[0] != '+') return why = "clock takes +SECONDS", false;
        if (const std::string bad = ParseSeconds(rest.substr(1), c.seconds); !bad.empty()) {
            return why = "clock takes +" + bad, false;
        }
        return true;
    }
    case Kind::KeyBack:
        if (rest != "back") return why = "the only key is \"back\"", false;
        return true;
    case Kind::Pause:
    case Kind::Resume:
    case Kind::Quit:
    case Kind::Close:
        if (!rest.empty()) return why = word + " takes nothing", false;
        return true;
    case Kind::ExpectText: {
        const auto [path, text] = SplitWord(rest);
        // Only the path is required. With no text after it, the command expects an empty label;
        // otherwise the text is the rest of the line, inner spaces included.
        if (path.empty()) return why = "expect-text takes PATH TEXT", false;
        c.path = path;
        c.text = text;
        return true;
    }
    default:
        // Shared by every kind without a case above. A blank inside the argument is refused, so
        // paths and file names here cannot contain spaces.
        if (rest.empty() || rest.find_first_of(" \t") != std::string::npos) return why = word + " takes one PATH or FILE", false;
        c.path = rest;
        return true;
    }
}

// Rounds the same way as the value Run hands to MoveClock, so the message shows the amount really
// asked for.
std::string FormatSeconds(double seconds) { return std::to_string(std::llround(seconds)); }

bool Fail(std::string* error, const ScriptCommand& c, const std::string& message) {
    if (error != nullptr) *error = "script line " + std::to_string(c.line) + ": " + message;
    return false;
}

} // namespace

std::optional<std::vector<ScriptCommand>> ScriptRunner::Parse(const std::string& text, std::string* error) {
    std::vector<ScriptCommand> commands;
    // Editors on some desktops begin a UTF-8 file with a byte-order mark; it is no part of line 1.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::istringstream lines(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        // Counted before blank and comment lines are skipped, so numbers match what an editor
        // shows.
        ++number;
        const std::string line = Trim(raw);
        // A '#' counts as a comment only at the start of the trimmed line; further on it belongs
        // to the argument.
        if (line.empty() || line[0] == '#') continue;
        ScriptCommand c;
        c.line = number;
        std::string why;
        if (!ParseLine(line, c, why)) {
            if (error != nullptr) *error = "script line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        }
        commands.push_back(std::move(c));
    }
    return commands;
}

bool ScriptRunner::Run(const std::vector<ScriptCommand>& commands, AutomationHost& host, std::string* error) {
    for (const ScriptCommand& c : commands) {
        std::string why;
        switch (c.kind) {
        case Kind::Wait: {
            // Rounds to the nearest whole frame: 0.5 s gives 30 frames, 0.01 s (0.6 of a frame)
            // gives 1, and 0.005 s (0.3) gives none.
            const auto frames = static_cast<long long>(std::llround(c.seconds / kFrameSeconds));
            for (long long i = 0; i < frames; ++i) host.AdvanceFrame(kFrameSeconds);
            break;
        }
        case Kind::Tap:
            if (!host.Tap(c.path, &why)) return Fail(error, c, "tap " + c.path + ": " + why);
            break;
        case Kind::ScrollTo:
            if (!host.ScrollTo(c.path, &why)) return Fail(error, c, "scroll-to " + c.path + ": " + why);
            break;
        case Kind::KeyBack: host.PressBack(); break;
        case Kind::Pause: host.Pause(); break;
        case Kind::Resume: host.Resume(); break;
        // Commands after `quit` are not run, whereas `close` below lets the script carry on.
        case Kind::Quit: host.Quit(); return true;
        case Kind::Close: host.RequestClose(); break;
        case Kind::Clock:
            if (!host.MoveClock(static_cast<int64_t>(std::llround(c.seconds)), &why)) {
                return Fail(error, c, "clock +" + FormatSeconds(c.seconds) + ": " + why);
            }
            break;
        case Kind::Screenshot:
            if (!host.Screenshot(c.path, &why)) return Fail(error, c, "screenshot " + c.path + ": " + why);
            break;
        case Kind::ExpectText: {
            const std::optional<std::string> got = host.LabelText(c.path);
            if (!got) return Fail(error, c, "expect-text " + c.path + ": no label there");
            // The match is exact, including case and inner spacing.
            if (*got != c.text) return Fail(error, c, "expect-text " + c.path + ": expected \"" + c.text + "\", got \"" + *got + "\"");
            break;
        }
        case Kind::ExpectShown:
        case Kind::ExpectHidden: {
            const bool wantShown = c.kind == Kind::ExpectShown;
            const std::optional<bool> shown = host.IsShown(c.path);
            // A missing object fails both checks, so a mistyped path cannot pass as hidden.
            if (!shown) return Fail(error, c, (wantShown ? "expect-shown " : "expect-hidden ") + c.path + ": no such object");
            if (*shown != wantShown) return Fail(error, c, c.path + (wantShown ? " is hidden" : " is shown"));
            break;
        }
        case Kind::Dump:
            if (!host.Dump(c.path, &why)) return Fail(error, c, "dump " + c.path + ": " + why);
            break;
        }
    }
    return true;
}

} // namespace lumo
