#include "platform/FileSystem.h"

#include <cstdlib>
#include <fstream>
#include <limits>

#ifndef LUMO_SOURCE_DATA_DIR
#define LUMO_SOURCE_DATA_DIR "data"
#endif
#ifndef LUMO_INSTALL_DATA_DIR
#define LUMO_INSTALL_DATA_DIR "/usr/local/share/lumo-tower"
#endif

namespace lumo {

namespace {

// Why a path is nothing to read text from, or empty when it is: only regular files and pipes
// hold text; a folder reads as nothing and a device such as /dev/zero never ends.
std::string NotReadable(const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::file_type type = std::filesystem::status(path, ec).type();
    switch (type) {
    case std::filesystem::file_type::regular:
    case std::filesystem::file_type::fifo: return {};
    case std::filesystem::file_type::not_found: return "does not exist";
    case std::filesystem::file_type::directory: return "is a folder, not a file";
    case std::filesystem::file_type::none:
    case std::filesystem::file_type::unknown: return "cannot be read";
    default: return "is not a regular file";
    }
}

} // namespace

std::optional<std::string> FileSystem::ReadTextFile(const std::filesystem::path& path) {
    return ReadTextFile(path, std::numeric_limits<std::uintmax_t>::max(), nullptr);
}

std::optional<std::string> FileSystem::ReadTextFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                                    std::string* why) {
    auto fail = [why](std::string reason) {
        if (why != nullptr) *why = std::move(reason);
        return std::optional<std::string>{};
    };
    if (std::string reason = NotReadable(path); !reason.empty()) return fail(std::move(reason));
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot be read");
    std::string text;
    char chunk[65536];
    // Read in pieces, so a file that grows without end stops at the limit instead of at the memory's.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<size_t>(in.gcount()));
        if (text.size() > maxBytes) return fail("is larger than " + std::to_string(maxBytes) + " bytes");
    }
    if (in.bad()) return fail("cannot be read");
    return text;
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

namespace {

// An environment variable that names an absolute path; the XDG rule ignores relative ones.
std::optional<std::filesystem::path> AbsolutePathIn(const char* variable) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') return std::nullopt;
    std::filesystem::path path(value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

} // namespace

std::optional<std::filesystem::path> FileSystem::UserFolder(const char* xdgVariable, const char* homeFallback) {
    if (std::optional<std::filesystem::path> xdg = AbsolutePathIn(xdgVariable)) return *xdg / "lumo-tower";
    if (std::optional<std::filesystem::path> home = AbsolutePathIn("HOME")) return *home / homeFallback / "lumo-tower";
    return std::nullopt;
}

std::optional<std::filesystem::path> FileSystem::DefaultDataFolder() {
    return UserFolder("XDG_DATA_HOME", ".local/share");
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
