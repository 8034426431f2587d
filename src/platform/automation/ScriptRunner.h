#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumo {

class AutomationHost;

// One line of an automation script.
struct ScriptCommand {
    enum class Kind { Wait, Tap, ScrollTo, KeyBack, Pause, Resume, Quit, Close, Clock, Screenshot, ExpectText,
                      ExpectShown, ExpectHidden, Dump };
    Kind kind = Kind::Wait;
    int line = 0;         // 1-based, for messages
    double seconds = 0.0; // Wait, Clock
    std::string path;     // object path, or a file for Screenshot and Dump
    std::string text;     // ExpectText
};

// Reads and runs automation scripts: one command a line, '#' starts a comment. Frames are 1/60 s.
class ScriptRunner {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // Parses the whole script first, so a typo fails before anything runs. No value and a
    // message naming the line on error.
    static std::optional<std::vector<ScriptCommand>> Parse(const std::string& text, std::string* error);

    // Runs the commands; stops at the first failure with its message in *error. `quit` ends the run
    // successfully.
    static bool Run(const std::vector<ScriptCommand>& commands, AutomationHost& host, std::string* error);
};

} // namespace lumo
