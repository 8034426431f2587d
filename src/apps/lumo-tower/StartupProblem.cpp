/*
 * Words the reasons why the game cannot start and shows them to the player. Each factory fills in
 * a reason, a path and some advice, and Report puts the three together twice: as a single line for
 * the stream and as separate paragraphs for the message window.
 */
#include "StartupProblem.h"

#include <utility>

namespace lumo {

// The reason carries no full stop of its own, because Line follows it with a colon and WindowText
// adds the stop. The advice is whole sentences and ends both texts.
StartupProblem::StartupProblem(std::string why, std::filesystem::path where, std::string whatToDo)
    : reason(std::move(why)), path(std::move(where)), advice(std::move(whatToDo)) {}

StartupProblem StartupProblem::FolderInUse(const std::filesystem::path& folder) {
    return StartupProblem("another LUMO. Tower game is already running on this save folder", folder,
                          "Close the other game (or wait until it has quit), then start again. "
                          "To play a second game at once, give it a folder of its own with --save-dir.");
}

// The cause goes in brackets in mid-sentence, so why reads best as a short phrase without a
// closing full stop.
StartupProblem StartupProblem::FolderUnusable(const std::filesystem::path& folder, const std::string& why) {
    return StartupProblem("the save folder cannot be used (" + why + ")", folder,
                          "Make sure the folder can be written and the disk has free space, "
                          "or choose another folder with --save-dir, then start again.");
}

StartupProblem StartupProblem::StoreUnusable(const std::filesystem::path& file, const std::string& why) {
    return StartupProblem("the save store cannot be opened (" + why + ")", file,
                          "The file was left as it is. Restore it from a backup or move it aside "
                          "(a new game starts when it is gone), or free disk space and fix the "
                          "folder's permissions, then start again.");
}

StartupProblem StartupProblem::DiskFull(const std::filesystem::path& file) {
    return StartupProblem("the disk is full, so the save store cannot be written", file,
                          "Nothing was changed. Free some space on this disk, then start again.");
}

// The line is written first, so the problem is on record even when the window fails. A null window
// is skipped silently; one that cannot be shown adds a second line.
void StartupProblem::Report(std::ostream& err, MessageWindow* window) const {
    err << Line() << '\n';
    if (window != nullptr && !window->Show(kTitle, WindowText())) {
        err << "lumo-tower: (no message window could be shown)\n";
    }
}

std::string StartupProblem::Line() const {
    return "lumo-tower: " + reason + ": " + path.string() + ". " + advice;
}

std::string StartupProblem::WindowText() const {
    return "The game cannot start: " + reason + ".\n\n" + path.string() + "\n\n" + advice;
}

} // namespace lumo
