/*
 * Sends each log line to an optional file, optional standard error and the registered listeners,
 * all through one shared state behind one mutex. Info and Warning only pick the level; Write does
 * the work. Lines written before a file is opened are not kept for it. LogCapture is itself a
 * listener that stores what it hears.
 */
#include "platform/Log.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

namespace lumo {
namespace {

constexpr std::uintmax_t kRotateBytes = 1024 * 1024; // one old file kept beside the current one

struct LogState {
    std::mutex mutex;
    std::ofstream file;
    bool verbose = false;
    int nextHandle = 1;
    std::map<int, Log::Listener> listeners;
};

LogState& State() {
    // Built on the first call, so code that logs during static initialisation finds it ready.
    static LogState state;
    return state;
}

} // namespace

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }

void Log::Write(LogLevel level, std::string_view line) {
    LogState& s = State();
    // The copy lets a listener add or remove listeners without invalidating the loop below.
    std::map<int, Listener> listeners;
    {
        std::lock_guard lock(s.mutex);
        const char* mark = level == LogLevel::Warning ? "W: " : "";
        if (s.file.is_open()) {
            s.file << mark << line << '\n';
            s.file.flush();
        }
        // A string_view need not end in a NUL, so its length goes in as the precision.
        if (s.verbose) std::fprintf(stderr, "%s%.*s\n", mark, static_cast<int>(line.size()), line.data());
        listeners = s.listeners;
    }
    // Listeners run outside the lock so they may log themselves.
    for (auto& [handle, listener] : listeners) listener(level, line);
}

bool Log::OpenFile(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path path = fs::path(folder) / "lumo-tower.log";
    // Rotation happens only here, so a file can outgrow the limit while open. Exactly 1048576
    // bytes still stays; the rename replaces the older copy.
    if (fs::exists(path, ec) && fs::file_size(path, ec) > kRotateBytes) {
        fs::rename(path, fs::path(folder) / "lumo-tower.log.1", ec);
    }
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Opening a stream that is already open fails, so a second call must close the first file.
    s.file.close();
    s.file.open(path, std::ios::app);
    return s.file.is_open();
}

void Log::CloseFile() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.file.close();
}

void Log::SetVerbose(bool toStderr) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.verbose = toStderr;
}

int Log::AddListener(Listener listener) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    const int handle = s.nextHandle++;
    s.listeners[handle] = std::move(listener);
    return handle;
}

void Log::RemoveListener(int handle) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.listeners.erase(handle);
}

LogCapture::LogCapture() {
    handle = Log::AddListener([this](LogLevel level, std::string_view line) {
        lines.push_back((level == LogLevel::Warning ? "W: " : "") + std::string(line));
    });
}

LogCapture::~LogCapture() { Log::RemoveListener(handle); }

bool LogCapture::Contains(std::string_view fragment) const {
    for (const std::string& line : lines) {
        if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
}

} // namespace lumo
