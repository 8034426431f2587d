#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lumo {

enum class LogLevel { Info, Warning };

// The game's diagnostic log: free-text lines with no behaviour attached. Lines go to a rotating
// file in the data folder once one is opened, to standard error with --verbose, and to any
// listener a test attaches. Process-wide; nothing owns it.
class Log {
public:
    using Listener = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Write(LogLevel level, std::string_view line);

    // Opens (and rotates, past a size limit) the log file in `folder`. False when it cannot.
    static bool OpenFile(const std::string& folder);
    static void CloseFile();
    static void SetVerbose(bool toStderr);

    // Tests hear every line; returns a handle for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int handle);
};

// Collects log lines for as long as it lives; tests read `lines`.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(std::string_view fragment) const;

    std::vector<std::string> lines; // "W: " marks warnings
private:
    int handle = 0;
};

} // namespace lumo
