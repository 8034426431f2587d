#pragma once
#include "platform/MessageWindow.h"

#include <filesystem>
#include <ostream>
#include <string>

namespace lumo {

// Why the game cannot start, told the way a player needs it: the reason, the file or folder it is
// about and what to do. The program makes one when its save folder or store is unusable, reports
// it and exits; nothing has been written by then.
class StartupProblem {
public:
    // Another game holds the save folder.
    static StartupProblem FolderInUse(const std::filesystem::path& folder);
    // The save folder (or its lock file) cannot be made or locked.
    static StartupProblem FolderUnusable(const std::filesystem::path& folder, const std::string& why);
    // The store file cannot be opened as a store; `why` is the store's own reason.
    static StartupProblem StoreUnusable(const std::filesystem::path& file, const std::string& why);
    // The store cannot be made or written because the disk has no room left.
    static StartupProblem DiskFull(const std::filesystem::path& file);

    // One line on `err`, and the same in `window` when the game runs with one (null headless).
    void Report(std::ostream& err, MessageWindow* window) const;

    // The stderr line (without its newline) and the message window's title and text.
    std::string Line() const;
    std::string WindowText() const;
    static constexpr const char* kTitle = "LUMO. Tower cannot start";

private:
    StartupProblem(std::string reason, std::filesystem::path path, std::string advice);

    std::string reason;          // what went wrong, in a sentence
    std::filesystem::path path;  // the file or folder the player has to look at
    std::string advice;          // what to do about it
};

} // namespace lumo
