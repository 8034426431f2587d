/*
 * Reads and writes whole text files and works out which folders the program uses. Failures come
 * back as an empty optional or false, with no reason given. The folder lookups take the first
 * location that applies, from environment variables down to a fixed fallback, and create nothing.
 */
#include "platform/FileSystem.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#ifndef LUMO_SOURCE_DATA_DIR
#define LUMO_SOURCE_DATA_DIR "data"
#endif
#ifndef LUMO_INSTALL_DATA_DIR
#define LUMO_INSTALL_DATA_DIR "/usr/local/share/lumo-tower"
#endif

namespace lumo {

std::optional<std::string> FileSystem::ReadTextFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file gives an empty string, not nullopt: an insertion that finds no bytes marks
    // text as failed, not in.
    if (in.bad()) return std::nullopt;
    return text.str();
}

bool FileSystem::WriteTextFileAtomic(const std::filesystem::path& path, const std::string& text) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // The temporary file sits in the target's own folder because a rename replaces a file in one
    // step only within one file system.
    const std::filesystem::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        out.flush();
        if (!out) return false;
    }
    std::filesystem::rename(temp, path, ec);
    return !ec;
}

std::filesystem::path FileSystem::DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "lumo-tower";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local/share/lumo-tower";
}

namespace {

// An installed program finds its data beside it: <prefix>/bin/lumo-tower reads
// <prefix>/share/lumo-tower, wherever the prefix was chosen at install time (it is not known
// when the program is built). Nothing when the program does not run from such a prefix.
std::optional<std::filesystem::path> InstalledDataBesideProgram() {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || !program.has_parent_path()) return std::nullopt;
    // Dropping two components takes /opt/lumo/bin/lumo-tower to /opt/lumo, giving
    // /opt/lumo/share/lumo-tower.
    const std::filesystem::path data = program.parent_path().parent_path() / "share" / "lumo-tower";
    if (!std::filesystem::exists(data / "tables", ec)) return std::nullopt;
    return data;
}

} // namespace

std::filesystem::path FileSystem::DefaultGameDataFolder() {
    // The override is returned unchecked, while the installed candidates must hold a tables entry
    // to be chosen.
    if (const char* env = std::getenv("LUMO_DATA_DIR"); env && *env) return env;
    if (std::optional<std::filesystem::path> installed = InstalledDataBesideProgram()) return *installed;
    std::error_code ec;
    if (std::filesystem::exists(LUMO_INSTALL_DATA_DIR "/tables", ec)) return LUMO_INSTALL_DATA_DIR;
    return LUMO_SOURCE_DATA_DIR;
}

} // namespace lumo
